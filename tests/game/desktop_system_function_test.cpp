// CFSystemFunction on the desktop: e-mails become MIME message files, album
// copies land in the pictures directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "CFSystemFunction.h"
#include "FavoriteStorageWorker.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "platform/desktop/DesktopSystemFunction.h"
#include "support/StderrCapture.h"

namespace {

namespace fs = std::filesystem;

// --- A reader for the messages, written from the RFCs, not from the writer.

std::string lower(std::string s) {
  // Bytes of a multi-byte UTF-8 character are negative where char is signed, and std::tolower is
  // undefined for negative values other than EOF, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Collects six bits per character and gives out a byte as soon as eight are there. For "TW", T is
// 19 and W is 22, so group is 19 * 64 + 22 = 1238 with 12 bits; shifted right by the 4 left over
// that is 77, the letter M. A character outside the alphabet clears *valid but decoding goes on,
// so callers that care must check the flag as well as the text.
std::string decodeBase64(const std::string& text, bool* valid) {
  std::string out;
  uint32_t group = 0;
  int bits = 0;
  *valid = true;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else if (c == '=' || c == '\r' || c == '\n')
      continue;
    else {
      *valid = false;
      continue;
    }
    // Bits already given out stay in the upper part of group and finally shift out of its 32 bits;
    // the mask with 0xFF keeps them out of the next byte.
    group = (group << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  // Bits that fill no whole byte are dropped: "TWE=" brings 18 bits, which make two bytes and
  // leave 2.
  return out;
}

// One header block with its body, used for the whole message and for each part inside it. A header
// that occurs twice keeps its last value, and reading an absent one with [] gives an empty string.
struct Part {
  std::map<std::string, std::string> headers;  // lower-case names, unfolded values
  std::string body;
};

// Splits at the first empty line. Without one the whole text counts as headers and the body stays
// empty.
Part parsePart(const std::string& text) {
  Part part;
  size_t end = text.find("\r\n\r\n");
  const std::string head = text.substr(0, end);
  part.body = end == std::string::npos ? "" : text.substr(end + 4);
  std::string name;
  std::istringstream lines(head);
  for (std::string line; std::getline(lines, line);) {
    // getline cuts at the line feed only, so the carriage return of each CRLF is still at the end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line that starts with a blank continues the header before it, which is why name outlives
    // the loop pass. The blank itself is kept, so a boundary folded onto its own line still stands
    // apart from the text before it.
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      part.headers[name] += line;  // folded continuation
      continue;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    name = lower(line.substr(0, colon));
    size_t value = line.find_first_not_of(' ', colon + 1);
    part.headers[name] = value == std::string::npos ? "" : line.substr(value);
  }
  return part;
}

// Looks for key in a lower-cased copy, so key must be given in lower case, but cuts the value from
// the original, because a boundary is case-sensitive. In attachment; filename="Plattery.png" the
// key is found at 12, so the value starts at 12 + 8 + 1 = 21, on the quote, and ends before the
// next one.
std::string parameter(const std::string& header, const std::string& key) {
  const size_t at = lower(header).find(key + "=");
  if (at == std::string::npos) return "";
  size_t start = at + key.size() + 1;
  if (header[start] == '"')
    return header.substr(start + 1, header.find('"', start + 1) - start - 1);
  // With no further semicolon find gives npos, and substr then stops at the end of the header.
  return header.substr(start, header.find(';', start) - start);
}

// RFC 2047 "B" words in UTF-8; the space between two words is not text.
std::string decodeHeader(const std::string& value) {
  std::string out;
  size_t i = 0;
  bool lastWasWord = false;
  while (i < value.size()) {
    const size_t word = value.find("=?UTF-8?B?", i);
    std::string plain = value.substr(i, word == std::string::npos ? std::string::npos : word - i);
    // Blanks are dropped only when a word stands on both sides or the value ends after them: two
    // words holding "Hi" and "!" with a space between them give "Hi!". Plain text before the first
    // word keeps its spaces.
    if (!(lastWasWord && plain.find_first_not_of(" \t") == std::string::npos)) out += plain;
    if (word == std::string::npos) break;
    // The opening mark is 10 characters long, so the encoded text starts at word + 10 and runs up
    // to the closing mark.
    const size_t close = value.find("?=", word + 10);
    bool valid;
    out += decodeBase64(value.substr(word + 10, close - word - 10), &valid);
    i = close + 2;
    lastWasWord = true;
  }
  return out;
}

// A parsed multipart message: top has the message headers and the undivided body, parts has the
// pieces cut from that body in their order.
struct Message {
  Part top;
  std::vector<Part> parts;
};

// Takes the boundary from the top Content-Type and walks from delimiter to delimiter. Text before
// the first delimiter is skipped, and so is everything after the closing one.
Message parseMessage(const std::string& text) {
  Message m;
  m.top = parsePart(text);
  const std::string boundary = "--" + parameter(m.top.headers["content-type"], "boundary");
  size_t at = m.top.body.find(boundary);
  while (at != std::string::npos) {
    at += boundary.size();
    if (m.top.body.compare(at, 2, "--") == 0) break;  // closing delimiter
    // The line break before a delimiter belongs to the delimiter, so it is searched for together
    // with it and stays out of the part's body. The + 2 in the next line skips the line break that
    // ends the current delimiter.
    const size_t next = m.top.body.find("\r\n" + boundary, at);
    m.parts.push_back(parsePart(m.top.body.substr(at + 2, next - at - 2)));
    // Steps over the line break, so that at points to the delimiter itself, as the top of the loop
    // expects.
    at = next == std::string::npos ? next : next + 2;
  }
  return m;
}

// Returns the bytes unchanged. A file that cannot be opened reads as an empty string, so a
// comparison with expected text fails instead of throwing.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// --- Fixture: a fresh writable directory and pictures directory per test.

class DesktopSystemFunctionTest : public ::testing::Test {
 protected:
  // The storage path, pictures directory and mail program are settings shared by the whole
  // process, so each test gets its own and TearDown sets them again.
  void SetUp() override {
    // A writable array and not a string literal, because mkdtemp replaces the X characters in
    // place.
    char pattern[] = "/tmp/plattery-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    previousStorage_ = engine::FileUtils::getInstance()->getWritablePath();
    // A space in the path: the mail program must still get it as one argument.
    engine::FileUtils::getInstance()->setWritablePath(root_ + "/my storage");
    DesktopSystemFunction::setPicturesDirectory(root_ + "/my pictures");
    // Nothing exists at this path, so a test that does not install a fake program gets the case
    // without a mail program.
    DesktopSystemFunction::setMailProgram(root_ + "/no-mail-program");
  }
  void TearDown() override {
    DesktopSystemFunction::setMailProgram("plattery-test-no-mail-program");
    DesktopSystemFunction::setPicturesDirectory("");
    engine::FileUtils::getInstance()->setWritablePath(previousStorage_);
    // Gives back the write permission that the unwritable-directory test takes away, since
    // remove_all may need it to delete what lies inside. In the other tests the directory does not
    // exist and the failed call has no effect.
    chmod((root_ + "/readonly").c_str(), 0755);
    fs::remove_all(root_);
  }

  // Lists the message files in the album folder; a folder that was never made counts as empty.
  std::vector<std::string> outbox() const {
    std::vector<std::string> files;
    const std::string dir = root_ + "/my pictures/Plattery";
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".eml") files.push_back(entry.path().string());
    // directory_iterator promises no order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
  }

  // Writes 3000 bytes that are no real picture but a hard load for the encoder. As 37 is odd, each
  // full run of 256 positions holds every byte value once, zeros and line breaks included, and i /
  // 256 shifts the pattern from run to run: byte 0 is 0, byte 256 is 1.
  std::string picture() const {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37 + i / 256) & 0xFF);
    const std::string path = root_ + "/Plattery.png";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is handed on.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Sends as the eat screen does and waits for the storage worker, which
  // waits for the mail program; true once `sent` has run.
  bool mail(const std::string& subject, const std::string& body, const std::string& picture) {
    // The callback holds a reference to this local, so finishAll must come before the return; a
    // callback run later would write to a variable that is gone.
    bool sent = false;
    CFSystemFunction().sendEmailAndFilePic(subject, body, picture, [&] { sent = true; });
    FavoriteStorageWorker::getInstance()->finishAll();
    return sent;
  }
  // A mail program standing in for xdg-email: records its arguments, then
  // exits with `status`.
  std::string fakeMailProgram(int status) {
    // The script writes one argument per line to the seen() file. The quoted "$@" keeps an
    // argument with spaces in one piece, so a wrongly split one would show up as extra lines.
    const std::string mailer = root_ + "/xdg-email";
    std::ofstream(mailer) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << seen() << "'\nexit " << status << "\n";
    EXPECT_EQ(chmod(mailer.c_str(), 0755), 0);
    return mailer;
  }
  // Exists only once the fake program has run, so its presence also proves that the program was
  // started.
  std::string seen() const { return root_ + "/seen"; }

  // The temporary directory of this test; everything the fixture creates lies below it and goes
  // with it.
  std::string root_;
  std::string previousStorage_;
};

// Checks the raw text first, then reads it back with the parser above and compares the decoded
// parts byte for byte with what was sent.
TEST_F(DesktopSystemFunctionTest, EmailIsACompleteMimeMessageWithThePictureIntact) {
  const std::string picturePath = picture();
  const std::string body =
      "I just made app from the link below and see if you can make a better one!";
  ASSERT_TRUE(mail("Check out the Plattery", body, picturePath));

  const std::vector<std::string> files = outbox();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(fs::path(files[0]).extension(), ".eml");
  const std::string text = readFile(files[0]);
  // start is the index where the current line begins. With the line feed at i and the carriage
  // return at i - 1, the length is i - 1 - start: for "ab" and its line break that is 3 - 1 - 0 =
  // 2.
  for (size_t i = 0, start = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line feed at " << i;
    EXPECT_LE(i - 1 - start, 78u) << "line too long at " << start;
    start = i + 1;
  }

  Message m = parseMessage(text);
  EXPECT_EQ(m.top.headers["mime-version"], "1.0");
  EXPECT_EQ(m.top.headers["subject"], "Check out the Plattery");
  EXPECT_FALSE(m.top.headers["date"].empty());
  // rfind with position 0 can match only at the very start, so this is a test for a prefix.
  EXPECT_EQ(m.top.headers["content-type"].rfind("multipart/mixed;", 0), 0u);
  ASSERT_EQ(m.parts.size(), 2u);

  // The decoder skips foreign characters, so equal text alone would not show that the encoding is
  // clean; valid is checked after each decoding.
  bool valid;
  EXPECT_EQ(m.parts[0].headers["content-type"], "text/plain; charset=UTF-8");
  EXPECT_EQ(lower(m.parts[0].headers["content-transfer-encoding"]), "base64");
  EXPECT_EQ(decodeBase64(m.parts[0].body, &valid), body);
  EXPECT_TRUE(valid);

  EXPECT_EQ(m.parts[1].headers["content-type"].rfind("image/png", 0), 0u);
  EXPECT_EQ(m.parts[1].headers["content-disposition"].rfind("attachment", 0), 0u);
  EXPECT_EQ(parameter(m.parts[1].headers["content-disposition"], "filename"), "Plattery.png");
  EXPECT_EQ(decodeBase64(m.parts[1].body, &valid), readFile(picturePath));
  EXPECT_TRUE(valid);
}

// The subject carries a line break followed by a header, and the body a line that looks like a
// closing delimiter. Both must come back unchanged, so removing the line breaks would fail here
// too, yet neither may alter the structure of the message.
TEST_F(DesktopSystemFunctionTest, SubjectAndBodyBeyondAsciiSurviveAndCannotAddHeaders) {
  const std::string subject = "Käsebrot 🥪 \r\nBcc: someone@example.com";
  const std::string body = "Grüße\r\n--=_plattery_0_0--\nZeile 3";
  CFSystemFunction().sendEmail(subject, body);
  FavoriteStorageWorker::getInstance()->finishAll();

  const std::vector<std::string> files = outbox();
  ASSERT_EQ(files.size(), 1u);
  const std::string text = readFile(files[0]);
  EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos);
  Message m = parseMessage(text);
  EXPECT_EQ(m.top.headers.count("bcc"), 0u);
  EXPECT_EQ(decodeHeader(m.top.headers["subject"]), subject);
  ASSERT_EQ(m.parts.size(), 1u);
  bool valid;
  EXPECT_EQ(decodeBase64(m.parts[0].body, &valid), body);
}

// Three equal messages are queued before the worker is waited for, so a file name made from the
// content alone would leave fewer than three files.
TEST_F(DesktopSystemFunctionTest, EveryEmailGetsItsOwnFile) {
  const std::string picturePath = picture();
  for (int i = 0; i < 3; ++i) CFSystemFunction().sendEmailAndFilePic("s", "b", picturePath);
  FavoriteStorageWorker::getInstance()->finishAll();
  EXPECT_EQ(outbox().size(), 3u);
}

// The callback still runs, because the screen waits for it, but no message file appears, the share
// note is empty and the reason goes to stderr.
TEST_F(DesktopSystemFunctionTest, EmailWithAMissingPictureWritesNothing) {
  StderrCapture err;
  EXPECT_TRUE(mail("s", "b", root_ + "/nothing.png")) << "the screen hears of it all the same";
  EXPECT_EQ(outbox(), std::vector<std::string>{});
  EXPECT_EQ(CFSystemFunction::getShareNote(), "");
  EXPECT_NE(err.finish().find("e-mail not written"), std::string::npos) << err.finish();
}

TEST_F(DesktopSystemFunctionTest, TheMailProgramGetsSubjectBodyAndPictureAsArguments) {
  DesktopSystemFunction::setMailProgram(fakeMailProgram(0));
  // A shell reading this subject would end the command at the semicolon and create the file pwned;
  // its absence is checked below.
  const std::string subject = "Check out the Plattery; $(touch " + root_ + "/pwned)";

  ASSERT_TRUE(mail(subject, "Our sandwich", picture()));
  EXPECT_TRUE(outbox().empty()) << "the mail program has it: no message file";
  EXPECT_EQ(readFile(seen()), "--utf8\n--subject\n" + subject +
                                  "\n--body\nOur sandwich\n--attach\n" + root_ + "/Plattery.png\n");
  EXPECT_FALSE(fs::exists(root_ + "/pwned")) << "no shell ever reads the texts";
  EXPECT_EQ(CFSystemFunction::getShareNote(),
            "Your mail program opens a new e-mail with the picture.");
}

// xdg-email is there but finds no mail program (its status 3): the message
// is saved as a file and the notice says where, not that a mail opened.
TEST_F(DesktopSystemFunctionTest, AMailProgramThatFailsLeavesTheMessageSavedAndTheNoteSaysWhere) {
  // The fake program starts and records its arguments but reports a failure, unlike the next test,
  // where no program can be started at all.
  DesktopSystemFunction::setMailProgram(fakeMailProgram(3));
  StderrCapture err;
  const std::string picturePath = picture();
  ASSERT_TRUE(mail("Check out the Plattery", "Our sandwich", picturePath));
  EXPECT_NE(err.finish().find("ended with status 3"), std::string::npos) << err.finish();
  EXPECT_TRUE(fs::exists(seen())) << "the program was asked first";
  ASSERT_EQ(outbox().size(), 1u);
  const std::string note = CFSystemFunction::getShareNote();
  // These words are part of the note for a successful hand-over, so they must not appear here.
  EXPECT_EQ(note.find("mail program opens"), std::string::npos) << note;
  EXPECT_NE(note.find(fs::path(outbox()[0]).filename().string()), std::string::npos) << note;
  Message m = parseMessage(readFile(outbox()[0]));
  ASSERT_EQ(m.parts.size(), 2u);
  bool valid;
  EXPECT_EQ(decodeBase64(m.parts[1].body, &valid), readFile(picturePath));
}

// Uses the path from SetUp, where nothing exists: starting the program fails, which stderr reports
// in other words than a program that ended with an error status.
TEST_F(DesktopSystemFunctionTest, WithoutAMailProgramTheMessageIsSavedAndTheNoteSaysWhere) {
  StderrCapture err;
  CFSystemFunction().sendEmail("s", "b");
  FavoriteStorageWorker::getInstance()->finishAll();
  EXPECT_NE(err.finish().find("cannot start the mail program"), std::string::npos) << err.finish();
  ASSERT_EQ(outbox().size(), 1u);
  EXPECT_NE(CFSystemFunction::getShareNote().find(fs::path(outbox()[0]).filename().string()),
            std::string::npos)
      << CFSystemFunction::getShareNote();
}

TEST_F(DesktopSystemFunctionTest, ThePicturesDirectoryIsTheUsersOwn) {
  DesktopSystemFunction::setPicturesDirectory("");
  const std::string home = root_ + "/home", config = root_ + "/config";
  fs::create_directories(config);
  fs::create_directories(home);
  const std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
  const char* oldConfig = getenv("XDG_CONFIG_HOME");
  // Copied because setenv may invalidate what getenv returned; afterwards oldConfig is only
  // compared with null, to tell an unset variable from a set one.
  const std::string savedConfig = oldConfig ? oldConfig : "";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  struct Case {
    std::string userDirs;  // user-dirs.dirs, or "" for none
    std::string expected;
  };
  // In turn: a folder below $HOME, an absolute path after another entry, an entry naming just the
  // home directory, and no file at all. The last two fall back to Pictures in the home directory.
  // The case without a file must stay last, because the check at the end expects no regular file
  // to be left.
  for (const Case& c :
       {Case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Bilder"},
        Case{"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"" + root_ + "/elsewhere\"\n",
             root_ + "/elsewhere"},
        Case{"XDG_PICTURES_DIR=\"$HOME/\"\n", home + "/Pictures"}, Case{"", home + "/Pictures"}}) {
    // Removes the file of the previous case; for the first one there is nothing to remove, which
    // is no error.
    fs::remove(config + "/user-dirs.dirs");
    if (!c.userDirs.empty()) std::ofstream(config + "/user-dirs.dirs") << c.userDirs;
    EXPECT_EQ(DesktopSystemFunction::getPicturesDirectory(), c.expected) << c.userDirs;
    EXPECT_EQ(DesktopSystemFunction::getAlbumDirectory(), c.expected + "/Plattery/");
    struct stat st;
    // The folder must exist by now, as asking for the directories creates it. The mask in the mode
    // check leaves only the permission bits, which give access to the owner alone.
    ASSERT_EQ(stat((c.expected + "/Plattery").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  setenv("HOME", oldHome.c_str(), 1);
  if (oldConfig)
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  // Finding the folders wrote no file anywhere.
  std::vector<std::string> written;
  for (const auto& e : fs::recursive_directory_iterator(root_))
    if (e.is_regular_file()) written.push_back(e.path().string());
  EXPECT_EQ(written, std::vector<std::string>{});
}

TEST_F(DesktopSystemFunctionTest, AlbumCopyIsAJpegInThePicturesDirectory) {
  // Four bytes per pixel, 16 x 12 pixels, all of the same value.
  std::vector<uint8_t> rgba(16 * 12 * 4, 180);
  engine::Image image;
  ASSERT_TRUE(image.initWithRawData(rgba.data(), 16, 12));
  std::vector<bool> results;
  CFSystemFunction cf;
  EXPECT_EQ(cf.getSDCardPath(), root_ + "/my pictures");
  cf.saveToAlbum(
      &image, [&](bool ok) { results.push_back(ok); }, "Plattery");
  cf.saveToAlbum(
      &image, [&](bool ok) { results.push_back(ok); }, "Plattery");
  // Nothing is waited for here, so both callbacks must have run before saveToAlbum returned.
  EXPECT_EQ(results, (std::vector<bool>{true, true}));

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root_ + "/my pictures/Plattery")) {
    names.push_back(entry.path().filename().string());
  }
  ASSERT_EQ(names.size(), 2u);  // the second save did not overwrite the first
  for (const std::string& name : names) {
    // The first character that is no digit must be the dot of a four-character ending: in a name
    // such as 1700.jpg that is index 4 of 8.
    EXPECT_EQ(name.find_first_not_of("0123456789"), name.size() - 4) << name;
    engine::Image back;
    EXPECT_TRUE(back.initWithImageFile(root_ + "/my pictures/Plattery/" + name));
    EXPECT_EQ(back.getWidth(), 16);
    // FF D8 is the marker every JPEG file starts with, so the ending alone is not enough.
    EXPECT_EQ(readFile(root_ + "/my pictures/Plattery/" + name).substr(0, 2), "\xFF\xD8");
  }
}

TEST_F(DesktopSystemFunctionTest, AlbumSaveIntoAnUnwritableDirectoryReportsFalse) {
  // A regular file in the middle of a path makes creating the directory fail for every user, so
  // root has a case to test as well.
  std::ofstream(root_ + "/plain-file") << "x";
  std::vector<std::string> dirs = {root_ + "/plain-file/Pictures"};
  if (geteuid() != 0) {  // root writes into read-only directories anyway
    fs::create_directories(root_ + "/readonly");
    chmod((root_ + "/readonly").c_str(), 0555);
    dirs.push_back(root_ + "/readonly");
  }
  std::vector<uint8_t> rgba(4 * 4 * 4, 60);
  engine::Image image;
  ASSERT_TRUE(image.initWithRawData(rgba.data(), 4, 4));
  for (const std::string& dir : dirs) {
    DesktopSystemFunction::setPicturesDirectory(dir);
    std::vector<bool> results;
    CFSystemFunction().saveToAlbum(
        &image, [&](bool ok) { results.push_back(ok); }, "Plattery");
    EXPECT_EQ(results, std::vector<bool>{false}) << dir;
  }
  EXPECT_FALSE(fs::exists(root_ + "/readonly/Plattery"));
}

TEST_F(DesktopSystemFunctionTest, PicturesDirectoryHasNoTrailingSlash) {
  // The slash given here must not come back, since callers append their own.
  DesktopSystemFunction::setPicturesDirectory(root_ + "/shots/");
  EXPECT_EQ(CFSystemFunction().getSDCardPath(), root_ + "/shots");
  EXPECT_TRUE(fs::is_directory(root_ + "/shots"));
}

}  // namespace

// What `xdg-user-dir PICTURES` prints is used only when it is an absolute
// path; a relative one would put the album wherever the game was started.
TEST_F(DesktopSystemFunctionTest, ARelativePicturesFolderFromXdgUserDirIsRefused) {
  DesktopSystemFunction::setPicturesDirectory("");
  const std::string home = root_ + "/home", config = root_ + "/config", bin = root_ + "/bin";
  for (const std::string& dir : {home, config, bin}) fs::create_directories(dir);
  // The fallback for a refused answer: Fotos in the expected results can come only from this file.
  std::ofstream(config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  const std::string saved[] = {getenv("HOME") ? getenv("HOME") : "",
                               getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "",
                               getenv("PATH") ? getenv("PATH") : ""};
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // The test's folder goes in front, so the fake xdg-user-dir is found before an installed one,
  // while the script can still use the usual programs.
  setenv("PATH", (bin + ":" + saved[2]).c_str(), 1);
  struct Case {
    std::string prints, expected;
  };
  // Both relative answers are refused in favour of the configured folder; the absolute one wins
  // over it.
  for (const Case& c : {Case{"Bilder", home + "/Fotos"}, Case{"./Bilder", home + "/Fotos"},
                        Case{root_ + "/abs", root_ + "/abs"}}) {
    std::ofstream(bin + "/xdg-user-dir") << "#!/bin/sh\necho '" << c.prints << "'\n";
    ASSERT_EQ(chmod((bin + "/xdg-user-dir").c_str(), 0755), 0);
    StderrCapture err;
    EXPECT_EQ(DesktopSystemFunction::getPicturesDirectory(), c.expected) << c.prints;
    const bool refused = err.finish().find("not absolute") != std::string::npos;
    // The message must appear for the relative answers and stay away for the absolute one.
    EXPECT_EQ(refused, c.prints[0] != '/') << err.finish();
  }
  setenv("HOME", saved[0].c_str(), 1);
  saved[1].empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", saved[1].c_str(), 1);
  setenv("PATH", saved[2].c_str(), 1);
  // A relative folder would have been created below the current directory, outside root_, where
  // TearDown does not clean up.
  EXPECT_FALSE(fs::exists(fs::current_path() / "Bilder")) << "nothing made where the tests run";
}
