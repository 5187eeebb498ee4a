/*
 * Builds an XML property list in two stages. The chained setters render each value to text at once
 * and append it, so keys come out in call order and a repeated key is written twice; xml then only
 * indents and joins. plistDocument adds the header and writeText stores the result.
 */
#include "Plist.h"

#include <cstdio>

namespace content {

namespace {
// Working one character at a time keeps the ampersand of an inserted entity from being escaped
// again.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}
std::string pad(int n) { return std::string(size_t(n) * 4, ' '); }
}  // namespace

PlistDict& PlistDict::str(const std::string& key, const std::string& value) {
  entries_.push_back({key, "<string>" + escape(value) + "</string>"});
  return *this;
}

PlistDict& PlistDict::real(const std::string& key, double value) {
  char buf[64];
  // %g gives six significant digits without trailing zeros: 0.35 stays 0.35 and 560.0 becomes 560.
  std::snprintf(buf, sizeof buf, "<real>%g</real>", value);
  entries_.push_back({key, buf});
  return *this;
}

PlistDict& PlistDict::integer(const std::string& key, long value) {
  entries_.push_back({key, "<integer>" + std::to_string(value) + "</integer>"});
  return *this;
}

PlistDict& PlistDict::boolean(const std::string& key, bool value) {
  entries_.push_back({key, value ? "<true/>" : "<false/>"});
  return *this;
}

PlistDict& PlistDict::dict(const std::string& key, const PlistDict& value) {
  // The child is copied, so finish it before adding it. Its entry holds only a marker byte and an
  // index; the other setters store text that begins with an angle bracket, so xml can tell the two
  // apart.
  children_.push_back(value);
  entries_.push_back({key, "\x01" + std::to_string(children_.size() - 1)});
  return *this;
}

std::string PlistDict::xml(int indent) const {
  std::string out = pad(indent) + "<dict>\n";
  for (const auto& [key, value] : entries_) {
    out += pad(indent + 1) + "<key>" + escape(key) + "</key>\n";
    if (!value.empty() && value[0] == '\x01')
      out += children_[std::stoul(value.substr(1))].xml(indent + 1);
    else
      out += pad(indent + 1) + value + "\n";
  }
  return out + pad(indent) + "</dict>\n";
}

std::string plistDocument(const PlistDict& root) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n" +
         root.xml(0) + "</plist>\n";
}

bool writeText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
    return false;
  }
  // fclose runs even after a short write, and its result counts because buffered bytes may fail
  // only then.
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return (std::fclose(f) == 0) && ok;
}

}  // namespace content
