// Favourites on disk: a full-size picture and a thumbnail per finished
// sandwich, under the same "<milliseconds>.png" name.
//
//   <storage>/<collection>/fav/<name>            full size, PNG RGB
//   <storage>/<collection>/fav/thumbnail/<name>  at m_fThumbnailScale, PNG RGB
//
// A save never overwrites an earlier favourite: when the name of this
// millisecond is taken, the next free number is used.
//
// A favourite is kept whole or not at all: both pictures are written under
// temporary names ("<name>.part") and flushed to the disk, then the
// thumbnail and last the picture take their names, each rename flushed
// with its directory. Only then is the save reported as done. A crash at
// any step leaves temporary files or a thumbnail without its picture,
// which removeLeftovers clears when the gallery opens.
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Image;
class RenderTexture;
}  // namespace engine

class FavoriteManager {
 public:
  static FavoriteManager* getInstance();

  // Reads the canvas back (main thread, GL), then scales the thumbnail,
  // encodes and writes both on the storage worker. done(true) once both are on the
  // disk under their names; done(false) when the favourite was not kept
  // (nothing of it stays). done runs later, on the main thread, from the
  // scheduler (FavoriteStorageWorker).
  void saveToFavorite(engine::RenderTexture* texture, const std::function<void(bool)>& done,
                      const std::string& collection);
  // Saves asked for and not yet reported to their done.
  int pendingSaves() const;

  // Removes, with a log line each, what unfinished saves left in the
  // collection: temporary files, and a picture or thumbnail whose partner
  // is missing. A complete pair is never touched. Does nothing while a save
  // is under way. Returns the number of files removed.
  int removeLeftovers(const std::string& collection);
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
  float m_fThumbnailScale = 0.65f;
  std::set<std::string> m_vReservedNames;
  int m_iPendingSaves = 0;  // names of saves under way
};
