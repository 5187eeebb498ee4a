// Every name the game loads resolves, through the start-up search paths, to
// the file meant for it; pictures decode at the sizes the screens rely on;
// the sprite sheet and particle files are complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>

#include "../../tools/content/Strings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "support/content/ContentData.h"

using namespace contenttest;

namespace {

// googletest builds a new fixture for each test, so names_ is loaded afresh every time, and before
// SetUp runs. SetUp sets the search paths again because FileUtils is one shared instance, and
// another test may have left it with different paths.
class ContentNames : public ::testing::Test {
 protected:
  void SetUp() override { useGameSearchPaths(); }
  std::vector<Name> names_ = loadNames();
};

// A plist dict is a flat run of siblings in which each key element is followed by its value, so
// the value is the matching key's next sibling. For <key>size</key><string>{64,32}</string>,
// asking for "size" returns the string element. A missing key gives a null node, which pugixml
// lets callers search again or read as empty text, so nested lookups need no checks in between.
pugi::xml_node plistValue(pugi::xml_node dict, const std::string& key) {
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
    if (k.text().get() == key) return k.next_sibling();
  return {};
}

TEST_F(ContentNames, ListIsCompleteAndHasNoDuplicates) {
  // The families the screens build names from, counted.
  std::set<std::string> seen;
  // insert reports false in second when the name is already there, so a duplicate fails under its
  // own name while the set still fills for the lookups below.
  for (const Name& n : names_) EXPECT_TRUE(seen.insert(n.name).second) << n.name;
  EXPECT_TRUE(seen.count("loading.plist"));
  EXPECT_TRUE(seen.count("fonts/TITANONE-REGULAR.TTF"));
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(seen.count("bg" + std::to_string(i) + ".jpg")) << i;
    EXPECT_TRUE(seen.count("drink" + std::to_string(i) + ".png")) << i;
  }
  // The meat category has 28 units: 19 meats, then the 9 meat-free pieces.
  EXPECT_FALSE(seen.count("meat28.png"));
  // Units count from 0, so the last of 28 is meat27.
  EXPECT_TRUE(seen.count("meat27.png"));
  EXPECT_TRUE(seen.count("paneer_3.png"));
  EXPECT_TRUE(seen.count("t_bone_steak_3.png"));
  EXPECT_TRUE(seen.count("pumpernickel/on.png"));
  EXPECT_TRUE(seen.count("fonts/fallback.ttf"));
  // 59 of them the grown-ups' corner and the goodnight, 24 voices, 18 the guest's poses and
  // sounds, 76 the meat-free kitchen
  EXPECT_EQ(names_.size(), 628u);
}

TEST_F(ContentNames, EveryNameResolvesToTheFileMeantForIt) {
  engine::FileUtils* fu = engine::FileUtils::getInstance();
  int wrong = 0;
  for (const Name& n : names_) {
    // The comparison is on the exact text, so the search must give the resource root followed by
    // the listed path; a file of the same name found in an earlier folder shows up here as a
    // different path.
    std::string got = fu->fullPathForFilename(n.name);
    std::string want = resourceRoot() + n.path;
    if (got != want) {
      ++wrong;
      ADD_FAILURE() << n.name << " resolves to '" << got << "', expected " << want;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// These pairs are written out by hand, apart from the paths in loadNames. The same last name must
// lead to different files: "pork.png" to the chooseMeat picture, "fryMeat/pork.png" to the one in
// fryMeat.
TEST_F(ContentNames, CollidingBareNamesPickTheirOwnFolder) {
  // The names that a naive layout would mix up.
  struct Case {
    const char* name;
    const char* path;
  } cases[] = {
      {"text_1.png", "images/ui/text_1.png"},
      {"dialog/text_1.png", "images/dialog/text_1.png"},
      {"plate.png", "images/plate.png"},
      {"dec/plate.png", "images/dec/plate.png"},
      {"pork.png", "images/chooseMeat/pork.png"},
      {"fryMeat/pork.png", "images/fryMeat/pork.png"},
      {"drink.png", "images/home/drink.png"},
      {"public_btn_fav.png", "images/ui/public_btn_fav.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename(c.name),
              resourceRoot() + c.path)
        << c.name;
}

TEST_F(ContentNames, PicturesDecodeWithTheirFixedSizes) {
  for (const Name& n : names_) {
    if (!endsWith(n.path, ".png") && !endsWith(n.path, ".jpg")) continue;
    engine::Image img;
    // An undecodable picture ends the test at once, since its size would mean nothing.
    ASSERT_TRUE(img.initWithImageFile(resourceRoot() + n.path)) << n.path;
    EXPECT_GT(img.getWidth(), 0) << n.path;
    // A listed width of 0 means no size is fixed for this picture; it then only has to decode and
    // have a width above 0.
    if (n.width != 0) {
      EXPECT_EQ(img.getWidth(), n.width) << n.path;
      EXPECT_EQ(img.getHeight(), n.height) << n.path;
    }
  }
}

// The reverse of the name checks: it first gathers every path that has a reason to exist, then
// walks the folder on disk and reports whatever is not in that set.
TEST_F(ContentNames, NoFileLiesUnused) {
  // Everything under resources/ is a listed name (or its picture in another
  // language), a texture a plist names, or the font's licence.
  std::set<std::string> known = {"fonts/OFL.txt"};
  std::set<std::string> words;
  for (const content::Words& w : content::strings()) words.insert(w.picture);
  for (const Name& n : names_) {
    known.insert(n.path);
    // Only pictures with words get language variants, so a translated copy of any other picture is
    // reported as unlisted.
    if (words.count(n.path))
      for (const std::string& code : content::languages())
        known.insert(content::pictureIn(n.path, code));
    if (!endsWith(n.path, ".plist")) continue;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((resourceRoot() + n.path).c_str())) << n.path;
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node tex = plistValue(root, "textureFileName");
    // Particle files name their texture at the top level, while the sprite sheet keeps it under
    // metadata, so both places are tried.
    if (!tex) tex = plistValue(plistValue(root, "metadata"), "textureFileName");
    // The texture is named relative to its plist. "plists/a.plist" gives "plists/"; a path without
    // a slash gives an empty folder, because npos + 1 wraps to 0.
    std::string dir = n.path.substr(0, n.path.find_last_of('/') + 1);
    known.insert(dir + tex.text().get());
  }
  for (const auto& e : std::filesystem::recursive_directory_iterator(resourceRoot())) {
    if (!e.is_regular_file()) continue;
    // Cutting off the root's length leaves a path in the same form as the known ones: with root
    // "res/", "res/fonts/OFL.txt" becomes "fonts/OFL.txt". This needs the root to end in a slash.
    std::string rel = e.path().string().substr(resourceRoot().size());
    EXPECT_TRUE(known.count(rel)) << "unlisted file " << rel;
  }
}

TEST_F(ContentNames, LoadingSheetHoldsEveryFrameInsideItsTexture) {
  std::string path = engine::FileUtils::getInstance()->fullPathForFilename("loading.plist");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(path.c_str()));
  pugi::xml_node root = doc.child("plist").child("dict");
  pugi::xml_node meta = plistValue(root, "metadata");
  std::string dir = path.substr(0, path.find_last_of('/') + 1);
  engine::Image texture;
  ASSERT_TRUE(texture.initWithImageFile(dir + plistValue(meta, "textureFileName").text().get()));
  int w = 0, h = 0;
  // Both numbers must be read before going on, because w and h bound every frame below and w is
  // also the row length when pixels are looked up.
  ASSERT_EQ(std::sscanf(plistValue(meta, "size").text().get(), "{%d,%d}", &w, &h), 2);
  EXPECT_EQ(w, texture.getWidth());
  EXPECT_EQ(h, texture.getHeight());
  EXPECT_LE(std::max(w, h), 2048);  // fits the smallest texture limit of GLES 2 phones
  pugi::xml_node frames = plistValue(root, "frames");
  // Frames are numbered from 1 and padded to three digits, "001.png" to "054.png".
  for (int i = 1; i <= 54; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.png", i);
    pugi::xml_node f = plistValue(frames, name);
    ASSERT_TRUE(f) << name;
    int x, y, fw, fh;
    // The text holds the corner, then the size: "{{2,4},{100,50}}" gives x 2, y 4, fw 100 and fh
    // 50.
    ASSERT_EQ(
        std::sscanf(plistValue(f, "frame").text().get(), "{{%d,%d},{%d,%d}}", &x, &y, &fw, &fh), 4)
        << name;
    // A frame may end exactly at the texture's edge, since its last column is x + fw - 1.
    EXPECT_TRUE(x >= 0 && y >= 0 && x + fw <= w && y + fh <= h) << name;
    // A plist boolean is the element itself, <true/> or <false/>, so its name is compared, not its
    // text. Unrotated frames also let fw and fh serve directly as width and height in the texture.
    EXPECT_STREQ(plistValue(f, "rotated").name(), "false") << name;
    // Each frame shows something.
    int opaque = 0;
    // Every fourth pixel in both directions is sampled, so more than 50 hits stand for roughly 800
    // visible pixels. Alpha is the last of a pixel's four bytes: in a sheet 1024 wide, pixel (8,
    // 2) has its alpha at (2 * 1024 + 8) * 4 + 3 = 8227.
    for (int yy = y; yy < y + fh; yy += 4)
      for (int xx = x; xx < x + fw; xx += 4)
        opaque += texture.getData()[(size_t(yy) * w + xx) * 4 + 3] > 0;
    EXPECT_GT(opaque, 50) << name;
  }
}

TEST_F(ContentNames, ParticleFilesCarryEveryKeyAndTheirTexture) {
  const char* keys[] = {"textureFileName",
                        "maxParticles",
                        "duration",
                        "emissionRate",
                        "burst",
                        "particleLifespan",
                        "particleLifespanVariance",
                        "speed",
                        "speedVariance",
                        "angle",
                        "angleVariance",
                        "gravityx",
                        "gravityy",
                        "startParticleSize",
                        "startParticleSizeVariance",
                        "finishParticleSize",
                        "finishParticleSizeVariance",
                        "startColorRed",
                        "startColorGreen",
                        "startColorBlue",
                        "startColorAlpha",
                        "startColorVarianceRed",
                        "startColorVarianceGreen",
                        "startColorVarianceBlue",
                        "startColorVarianceAlpha",
                        "finishColorRed",
                        "finishColorGreen",
                        "finishColorBlue",
                        "finishColorAlpha",
                        "finishColorVarianceRed",
                        "finishColorVarianceGreen",
                        "finishColorVarianceBlue",
                        "finishColorVarianceAlpha",
                        "rotationStart",
                        "rotationEnd",
                        "sourcePositionVariancex",
                        "sourcePositionVariancey",
                        "blendAdditive"};
  for (const char* plist : {"plists/progressLost.plist", "plists/decorateParticle.plist"}) {
    std::string path = engine::FileUtils::getInstance()->fullPathForFilename(plist);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str())) << plist;
    pugi::xml_node root = doc.child("plist").child("dict");
    // Only the key's presence is checked here, not its value, and each missing key is reported
    // separately.
    for (const char* k : keys) EXPECT_TRUE(plistValue(root, k)) << plist << " lacks " << k;
    // A burst that emits nothing, or more than the system holds, shows nothing or too little.
    int burst = plistValue(root, "burst").text().as_int();
    // An absent or non-numeric burst reads as 0 and fails here too.
    EXPECT_GT(burst, 0) << plist;
    // A burst may fill the system exactly, so equal numbers pass.
    EXPECT_LE(burst, plistValue(root, "maxParticles").text().as_int()) << plist;
    engine::Image tex;
    std::string dir = path.substr(0, path.find_last_of('/') + 1);
    EXPECT_TRUE(tex.initWithImageFile(dir + plistValue(root, "textureFileName").text().get()))
        << plist;
  }
}

}  // namespace
