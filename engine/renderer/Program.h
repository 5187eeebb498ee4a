// GLSL programs and their per-node uniform values.
//
// Every program is the standard sprite vertex program plus a fragment source:
//   attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;
//   uniform mat4 u_mvp;  varying vec4 v_color;  varying vec2 v_texCoord;
// Vertices arrive already in world units (u_mvp is the view's projection),
// the colour premultiplied. The fragment source reads v_color and
// v_texCoord; the quad's texture is bound to sampler "u_texture" (unit 0).
// Under GLES the fragment source must declare its float precision itself.
#pragma once
#include <map>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Types.h"

namespace engine {

class Texture2D;

class Program : public Ref {
 public:
  // Null when compiling or linking fails; the log names unit, step and line.
  // Autoreleased.
  static Program* createWithFragmentSource(const std::string& fragmentSource);
  unsigned getName() const { return name_; }
  int uniformLocation(const std::string& name) const;  // -1 when absent; cached
  int mvpLocation() const { return mvpLocation_; }

  static const char* standardVertexSource();
  static const char* standardFragmentSource();

  // Attribute slots bound before linking.
  static constexpr unsigned ATTRIB_POSITION = 0, ATTRIB_COLOR = 1, ATTRIB_TEXCOORD = 2;

 protected:
  Program() = default;
  ~Program() override;
  unsigned name_ = 0;
  int mvpLocation_ = -1;
  mutable std::map<std::string, int> locations_;
};

// Programs by key; the cache retains them.
class ProgramCache {
 public:
  static ProgramCache* getInstance();
  void addProgram(Program* program, const std::string& key);  // replaces an entry
  Program* getProgram(const std::string& key) const;          // null when absent
  Program* getStandardProgram();  // the default sprite program, built on first use
  Program* getColourProgram();    // v_color alone, for untextured quads; built on first use
  void removeAll();

  static constexpr const char* STANDARD_KEY = "engine.sprite";
  static constexpr const char* COLOUR_KEY = "engine.colour";

 private:
  Program* getOrBuild(const char* key, const char* fragmentSource);
  std::map<std::string, Program*> programs_;
};

// Uniform values for one node's use of a program; values set here never
// reach another node. Names the program lacks are kept and ignored.
class ProgramState : public Ref {
 public:
  static ProgramState* create(Program* program);  // autoreleased; null for null
  Program* getProgram() const { return program_; }
  void setUniformFloat(const std::string& name, float v);
  void setUniformVec2(const std::string& name, const Vec2& v);
  void setUniformVec4(const std::string& name, const Color4F& v);
  void setUniformInt(const std::string& name, int v);
  void setUniformTexture(const std::string& name, Texture2D* texture);  // retained
  // Uploads the values and binds textures (units from 1 up), leaving unit 0
  // active. The program must be in use. Renderer only.
  void apply() const;
  // Changes whenever a value, or a texture it names, changes.
  uint64_t contentStamp() const;

 protected:
  ProgramState() = default;
  ~ProgramState() override;
  struct Value {
    int kind = 0;  // 0 float, 1 vec2, 2 vec4, 3 int, 4 texture
    float f[4] = {0, 0, 0, 0};
    int i = 0;
    Texture2D* texture = nullptr;
  };
  Value& slot(const std::string& name, int kind);
  void store(Value& slot, const float* f, int n);
  Program* program_ = nullptr;
  std::map<std::string, Value> values_;
  uint64_t stamp_ = nextContentStamp();
};

}  // namespace engine
