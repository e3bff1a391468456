// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/unsaved_edits.h"

#include "core/clone_file.h"
#include "core/radio_image.h"
#include "core/transceiver_model.h"
#include "core/unsaved_copy.h"
#include "radio/finish_image.h"

// Renders the image as finished clone file text, which becomes either the new unsaved baseline or
// the published unsaved text. Finishing changes an image, so it runs on a local copy.
std::string FinishedCloneFileText(const ImageState& image) {
  ImageState finished = image;
  FinishImage(finished);
  return CloneFileText(finished, ModelCode, ModelRevision);
}

void MarkImageKept(const ImageState& image) {
  TakeUnsavedBaseline(FinishedCloneFileText(image));
}

void NoteImageChanged(const ImageState& image, const std::string& file) {
  PublishUnsavedText(FinishedCloneFileText(image), file);
}
