/*
 * Queues one job per language; the words are looked up and the canvas is drawn only when a job
 * runs, so a missing text fails that language alone.
 */
#include "TextPicture.h"

#include <cstdio>

#include "Canvas.h"
#include "Strings.h"

namespace content {

void textPicture(Jobs& jobs, const std::string& picture, int w, int h, const std::string& sheets,
                 TextDraw draw) {
  for (const std::string& lang : languages()) {
    const std::string path = pictureIn(picture, lang);
    const bool english = lang == languages().front();
    // Captures by copy, as the jobs run after this call has returned and its arguments may be
    // gone.
    jobs.add({path, english ? sheets : "lang-" + lang, [=](const Output& out) {
                const std::string text = wordsOf(picture, lang);
                if (text.empty()) {
                  std::fprintf(stderr, "content: no %s words for %s in Strings.cpp\n", lang.c_str(),
                               picture.c_str());
                  return false;
                }
                Canvas c(w, h);
                draw(c.cr(), w, h, text);
                return c.savePng(out.file(path));
              }});
  }
}

}  // namespace content
