// The game's display font: Comfortaa Bold from Debian's fonts-comfortaa,
// shipped unmodified under the file name the game loads, with its licence.
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Jobs.h"
#include "Text.h"

namespace content {

namespace {
// The target path is fixed here, not taken from the job's name, so it must change together with
// addFontJobs.
bool copyFont(const Output& out) {
  std::ifstream in(fontPath(), std::ios::binary);
  std::ofstream dst(out.file("fonts/TITANONE-REGULAR.TTF"), std::ios::binary);
  if (!in || !dst) {
    std::fprintf(stderr, "content: cannot copy the font %s\n", fontPath());
    return false;
  }
  // Inserting an empty buffer sets the stream's fail bit, so an empty font file is reported as a
  // failure.
  dst << in.rdbuf();
  return bool(dst);
}

bool writeLicence(const Output& out) {
  // gzopen also reads files that are not compressed, so either form of the licence works.
  gzFile gz = gzopen(PLATTERY_CONTENT_FONT_LICENCE, "rb");
  if (!gz) {
    std::fprintf(stderr, "content: cannot read %s\n", PLATTERY_CONTENT_FONT_LICENCE);
    return false;
  }
  std::string licence;
  char buf[4096];
  // Appends exactly the n bytes read, as the last block is usually shorter than the buffer.
  for (int n; (n = gzread(gz, buf, sizeof buf)) > 0;) licence.append(buf, size_t(n));
  gzclose(gz);
  std::ofstream dst(out.file("fonts/OFL.txt"), std::ios::binary);
  // The notice goes ahead of the licence text and repeats the font's path, so renaming the font
  // means editing it too.
  dst << "fonts/TITANONE-REGULAR.TTF is the font Comfortaa Bold (version 3.001), unmodified,\n"
         "by Johan Aakerlund, as packaged by Debian (fonts-comfortaa). Only the file name\n"
         "differs: it is the name the game loads. The font keeps its own name, Comfortaa,\n"
         "and is licensed under the SIL Open Font License 1.1, copied below.\n\n"
      << licence;
  return bool(dst);
}
}  // namespace

void addFontJobs(Jobs& jobs) {
  jobs.add({"fonts/TITANONE-REGULAR.TTF", "", copyFont});
  jobs.add({"fonts/OFL.txt", "", writeLicence});
}

}  // namespace content
