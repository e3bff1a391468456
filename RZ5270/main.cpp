// rz5270: reads, edits and writes the clone memory of the SB-R40.
int main() {
  return 0;
}
