// Favourites on disk: a full-size picture and a thumbnail per finished
// sandwich, under the same "<milliseconds>.png" name.
//
//   <storage>/<collection>/fav/<name>            full size, PNG RGB
//   <storage>/<collection>/fav/thumbnail/<name>  at m_fThumbnailScale, PNG RGB
//
// A save never overwrites an earlier favourite: when the name of this
// millisecond is taken, the next free number is used.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class RenderTexture;
}

class FavoriteManager {
 public:
  static FavoriteManager* getInstance();

  // Writes both pictures of the canvas; done(true) when both were written.
  // done runs before this returns.
  void saveToFavorite(engine::RenderTexture* texture, const std::function<void(bool)>& done,
                      const std::string& collection);
  // Appends the favourites of the collection, sorted by name, as two lists
  // of equal length whose i-th entries share a name. A picture without its
  // thumbnail (or the reverse) is left out.
  void obtainFavoritePaths(std::vector<std::string>& pictures, std::vector<std::string>& thumbnails,
                           const std::string& collection);
  // Appends the ".png" and ".jpg" files directly inside the directory.
  void getFilesPathByDir(const std::string& directory, std::vector<std::string>& paths);
  void deleteFile(const std::string& path);

  // Milliseconds since 1970, in 64 bits so names do not wrap.
  static long long currentMilliseconds();

 private:
  FavoriteManager() = default;
  std::string freeName(const std::string& favDir, const std::string& thumbDir) const;
  bool saveThumbnail(engine::RenderTexture* texture, const std::string& path);
  float m_fThumbnailScale = 0.65f;
};
