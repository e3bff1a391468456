/*
 * Renders the finished clone file from the shared image and hands it on, either as the unsaved
 * baseline or as the current unsaved text.
 */
#include "RZ5270_R/unsaved_edits.h"

#include "L_RPF3/clone_file.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/unsaved_copy.h"
#include "RZ5270_R/finish_image.h"

std::string FinishedCloneFileText() {
  // FinishImage works on the shared Image, so its bytes are set aside here and put back after
  // rendering.
  const std::string edited = Image.RadioImage;
  FinishImage();
  std::string text = CloneFileText(Image, Program.ModelCode, Program.ModelRevision);
  Image.RadioImage = edited;
  return text;
}

void MarkImageKept() {
  TakeUnsavedBaseline(FinishedCloneFileText());
}

void NoteImageChanged() {
  PublishUnsavedText(FinishedCloneFileText());
}
