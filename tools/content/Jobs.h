// The list of files the generator writes. Each module adds its jobs; main
// runs them on a pool of threads. A job only writes its own files, so the
// order of execution never changes the output.
#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace content {

struct Output {
  std::string root;        // resources folder, ends with '/'
  std::string docs;        // contact sheet folder, ends with '/'
  std::string icons = "";  // the app's icons for installing (not game content), ends with '/'
  // Full path of a file under root (or icons); creates its folder.
  std::string file(const std::string& relative) const;
  std::string iconFile(const std::string& relative) const;
};

struct Job {
  std::string name;                        // path relative to the resources folder
  std::string sheets;                      // contact sheets showing it: "home,eat"
  std::function<bool(const Output&)> run;  // writes the file(s)
};

using Draw = std::function<void(cairo_t* cr, int width, int height)>;

class Jobs {
 public:
  void png(const std::string& path, int w, int h, const std::string& sheets, Draw draw);
  void jpg(const std::string& path, int w, int h, const std::string& sheets, Draw draw);
  void add(Job job) { jobs_.push_back(std::move(job)); }
  const std::vector<Job>& all() const { return jobs_; }

 private:
  std::vector<Job> jobs_;
};

// The modules, one per family of content.
void addUiJobs(Jobs& jobs);
void addTextJobs(Jobs& jobs);
void addHomeJobs(Jobs& jobs);
void addLoadingJobs(Jobs& jobs);
void addBreadJobs(Jobs& jobs);
void addMeatJobs(Jobs& jobs);
void addFryJobs(Jobs& jobs);
void addDecorJobs(Jobs& jobs);
void addDrinkJobs(Jobs& jobs);
void addSceneJobs(Jobs& jobs);
void addParticleJobs(Jobs& jobs);
void addSoundJobs(Jobs& jobs);
void addVoiceJobs(Jobs& jobs);
void addFontJobs(Jobs& jobs);
void addGrownUpsJobs(Jobs& jobs);
void addHintJobs(Jobs& jobs);
void addGuestJobs(Jobs& jobs);
void addAppIconJobs(Jobs& jobs);

// Contact sheets (docs/content-<sheet>.png) from the finished pictures.
std::vector<Job> contactSheetJobs(const std::vector<Job>& made);

}  // namespace content
