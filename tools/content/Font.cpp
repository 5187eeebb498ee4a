// The game's display font: Comfortaa Bold from Debian's fonts-comfortaa,
// shipped unmodified under the file name the game loads, with its licence;
// and Comfortaa Regular as the font labels fall back to when that file is
// damaged.
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Jobs.h"
#include "Text.h"

namespace content {

namespace {
bool copyFile(const char* from, const Output& out, const char* to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream dst(out.file(to), std::ios::binary);
  if (!in || !dst) {
    std::fprintf(stderr, "content: cannot copy the font %s\n", from);
    return false;
  }
  dst << in.rdbuf();
  return bool(dst);
}

bool copyFont(const Output& out) { return copyFile(fontPath(), out, "fonts/TITANONE-REGULAR.TTF"); }

bool copyFallbackFont(const Output& out) {
  return copyFile(PLATTERY_CONTENT_FALLBACK_FONT, out, "fonts/fallback.ttf");
}

bool writeLicence(const Output& out) {
  gzFile gz = gzopen(PLATTERY_CONTENT_FONT_LICENCE, "rb");
  if (!gz) {
    std::fprintf(stderr, "content: cannot read %s\n", PLATTERY_CONTENT_FONT_LICENCE);
    return false;
  }
  std::string licence;
  char buf[4096];
  for (int n; (n = gzread(gz, buf, sizeof buf)) > 0;) licence.append(buf, size_t(n));
  gzclose(gz);
  std::ofstream dst(out.file("fonts/OFL.txt"), std::ios::binary);
  dst << "fonts/TITANONE-REGULAR.TTF is the font Comfortaa Bold (version 3.001), unmodified,\n"
         "by Johan Aakerlund, as packaged by Debian (fonts-comfortaa). Only the file name\n"
         "differs: it is the name the game loads. The font keeps its own name, Comfortaa,\n"
         "and is licensed under the SIL Open Font License 1.1, copied below.\n"
         "fonts/fallback.ttf is Comfortaa Regular from the same package, unmodified and under\n"
         "the same licence; labels draw with it when the first font cannot be read.\n\n"
      << licence;
  return bool(dst);
}
}  // namespace

void addFontJobs(Jobs& jobs) {
  jobs.add({"fonts/TITANONE-REGULAR.TTF", "", copyFont});
  jobs.add({"fonts/fallback.ttf", "", copyFallbackFont});
  jobs.add({"fonts/OFL.txt", "", writeLicence});
}

}  // namespace content
