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
//
// Two games may share one storage: each save holds a lock on the collection
// ("fav/.lock", flock) from its first file to its last name, and so does the
// clean-up from its first listing to its last deletion, so neither sees the
// other's favourite half made. Links are not followed: a collection
// directory that is a link is neither saved into nor listed.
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

  // The size of every full picture the game writes, whatever the frame: the
  // eat screen's canvas. Its thumbnail is this at m_fThumbnailScale.
  static constexpr int kPictureWidth = 640, kPictureHeight = 960;
  static constexpr float kThumbnailScale = 0.65f;

  // Removes, with a log line each, what unfinished saves left in the
  // collection: temporary files, and thumbnails without their picture. A
  // picture without its thumbnail is kept and gets a new thumbnail made from
  // it on the storage worker; `repaired` runs (main thread) once any is made.
  // Nothing is touched unless both directories were listed without error
  // (a missing thumbnail directory lists as empty), nor while a save of this
  // game is under way or another game holds the collection. Returns the
  // number of files removed.
  int removeLeftovers(const std::string& collection,
                      const std::function<void()>& repaired = nullptr);
  // Appends the favourites of the collection, sorted by name, as two lists
  // of equal length whose i-th entries share a name. A picture without its
  // thumbnail (or the reverse) is left out.
  void obtainFavoritePaths(std::vector<std::string>& pictures, std::vector<std::string>& thumbnails,
                           const std::string& collection);
  // Appends the ".png" and ".jpg" files directly inside the directory.
  void getFilesPathByDir(const std::string& directory, std::vector<std::string>& paths);
  void deleteFile(const std::string& path);
  // Deletes one favourite's two files, its picture first.
  void deleteFavorite(const std::string& picture, const std::string& thumbnail);

  // Milliseconds since 1970, in 64 bits so names do not wrap.
  static long long currentMilliseconds();

 private:
  FavoriteManager() = default;
  std::string freeName(const std::string& favDir, const std::string& thumbDir) const;
  // Under the collection's lock: removes the leftovers, names the pictures
  // without a thumbnail in `unmatched`.
  int sweep(const std::string& fav, std::vector<std::string>& unmatched);
  void makeThumbnails(const std::string& fav, const std::vector<std::string>& names,
                      const std::function<void()>& repaired);
  float m_fThumbnailScale = kThumbnailScale;
  std::set<std::string> m_vReservedNames;
  int m_iPendingSaves = 0;  // saves (and thumbnails being made) under way
};
