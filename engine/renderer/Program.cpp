/*
 * Builds GL programs around one shared vertex shader, keeps them by key, and holds the uniform
 * values a node draws with. A request to the cache compiles and links on first use; a ProgramState
 * then retains its program, collects values through the setters and uploads them in apply. Its
 * content stamp moves whenever a value or a texture it holds changes, which lets a frame
 * comparison notice the change without reading the values. Lifetimes go by retain and release, and
 * the calls that build, apply or destroy programs need the GL context.
 */
#include "engine/renderer/Program.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

// Error lines name this unit, the operation and the line, as the game's own
// error lines do, followed by the driver's message.
#define PROGRAM_ERROR(what, info) \
  log("Error: %s %s %d: %s: %s", "engine/renderer/Program", __func__, __LINE__, what, info)

namespace engine {
namespace {

// Every program here is linked with this shader, so a custom fragment source must declare v_color
// and v_texCoord with these types if it reads them, or linking fails. The attribute names must
// match those bound in link.
const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

// GLES 2 gives fragment shaders no default float precision, hence the precision line. The
// sampler's name is the one createWithFragmentSource looks up.
const char* kFragmentSource = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Colour alone: a layer of one colour needs no texture fetch per pixel.
const char* kColourFragmentSource = R"(
precision mediump float;
varying vec4 v_color;
void main() {
  gl_FragColor = v_color;
}
)";

std::string shaderLog(GLuint shader) {
  GLint n = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &n);
  // GL's length includes the closing zero, so 0 or 1 means an empty log; the buffer then holds a
  // single zero and yields an empty string.
  std::vector<char> text(n > 1 ? n : 1, '\0');
  if (n > 1) glGetShaderInfoLog(shader, n, nullptr, text.data());
  return text.data();
}

std::string programLog(GLuint program) {
  GLint n = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &n);
  std::vector<char> text(n > 1 ? n : 1, '\0');
  if (n > 1) glGetProgramInfoLog(program, n, nullptr, text.data());
  return text.data();
}

// Returns 0 on failure, after logging; the log must be read before the shader is deleted.
GLuint compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  std::string info = shaderLog(shader);
  PROGRAM_ERROR(
      type == GL_VERTEX_SHADER ? "compiling the vertex shader" : "compiling the fragment shader",
      info.c_str());
  glDeleteShader(shader);
  return 0;
}

GLuint link(GLuint vs, GLuint fs) {
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Locations take effect at the next link, so they are bound before it. Fixing them lets one
  // vertex layout serve every program.
  glBindAttribLocation(program, Program::ATTRIB_POSITION, "a_position");
  glBindAttribLocation(program, Program::ATTRIB_COLOR, "a_color");
  glBindAttribLocation(program, Program::ATTRIB_TEXCOORD, "a_texCoord");
  glLinkProgram(program);
  // Once detached, the shaders are really freed when the caller deletes them; while attached they
  // would only be marked for deletion.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  std::string info = programLog(program);
  PROGRAM_ERROR("linking", info.c_str());
  glDeleteProgram(program);
  return 0;
}

}  // namespace

const char* Program::standardVertexSource() { return kVertexSource; }
const char* Program::standardFragmentSource() { return kFragmentSource; }

// Gives null if any stage fails, with the GL objects made so far deleted. The result is
// autoreleased, so a caller that keeps it must retain it.
Program* Program::createWithFragmentSource(const std::string& fragmentSource) {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource);
  if (!vs) return nullptr;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource.c_str());
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  GLuint name = link(vs, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!name) return nullptr;

  auto* p = new Program();
  p->name_ = name;
  p->mvpLocation_ = glGetUniformLocation(name, "u_mvp");
  // The quad's texture always sits on unit 0.
  GLint sampler = glGetUniformLocation(name, "u_texture");
  // The location is -1 when the source has no active u_texture, as in the colour-only shader.
  if (sampler >= 0) {
    // glUniform1i writes to the program in use, so this one is bound briefly and the previous one
    // restored for whoever had bound it.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(name);
    glUniform1i(sampler, 0);
    glUseProgram(GLuint(previous));
  }
  p->autorelease();
  return p;
}

Program::~Program() {
  if (name_) {
    // GL may hand a deleted name out again, so the renderer is told to forget it first.
    Renderer::getInstance()->forgetProgram(name_);
    glDeleteProgram(name_);
  }
}

int Program::uniformLocation(const std::string& name) const {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  // A missing uniform's -1 is stored too, so each name is asked of GL once. Stored locations hold
  // only while the program isn't linked again.
  int location = glGetUniformLocation(name_, name.c_str());
  locations_[name] = location;
  return location;
}

// ---- cache

ProgramCache* ProgramCache::getInstance() {
  static ProgramCache* instance = new ProgramCache();  // lives for the whole process
  return instance;
}

void ProgramCache::addProgram(Program* program, const std::string& key) {
  if (!program) return;
  // Retained before the old entry is released, so adding the same program again under its key
  // cannot destroy it.
  program->retain();
  auto it = programs_.find(key);
  if (it != programs_.end()) {
    it->second->release();
    it->second = program;
  } else {
    programs_[key] = program;
  }
}

// The pointer is borrowed: the cache keeps its own reference.
Program* ProgramCache::getProgram(const std::string& key) const {
  auto it = programs_.find(key);
  return it == programs_.end() ? nullptr : it->second;
}

Program* ProgramCache::getOrBuild(const char* key, const char* fragmentSource) {
  Program* p = getProgram(key);
  if (!p) {
    p = Program::createWithFragmentSource(fragmentSource);
    // A failed build passes null, which addProgram ignores, so the next request tries again.
    addProgram(p, key);
  }
  return p;
}

Program* ProgramCache::getStandardProgram() { return getOrBuild(STANDARD_KEY, kFragmentSource); }

Program* ProgramCache::getColourProgram() { return getOrBuild(COLOUR_KEY, kColourFragmentSource); }

void ProgramCache::removeAll() {
  // Programs still retained by a ProgramState live on; the others may be deleted here, and a later
  // request builds afresh.
  for (auto& entry : programs_) entry.second->release();
  programs_.clear();
}

// ---- per-node state

ProgramState* ProgramState::create(Program* program) {
  if (!program) return nullptr;
  auto* s = new ProgramState();
  program->retain();
  s->program_ = program;
  s->autorelease();
  return s;
}

ProgramState::~ProgramState() {
  for (auto& entry : values_) {
    if (entry.second.texture) entry.second.texture->release();
  }
  if (program_) program_->release();
}

// A value set again to what it holds keeps the stamp: a frame that sets its
// uniforms every time it draws still looks unchanged.
ProgramState::Value& ProgramState::slot(const std::string& name, int kind) {
  // The kinds are 0 float, 1 vec2, 2 vec4, 3 int and 4 texture. A new name or a changed kind must
  // renew the stamp here, because the setter compares only the stored numbers: a vec2 (1, 5)
  // replaced by the float 1 would look unchanged to store.
  auto found = values_.find(name);
  if (found == values_.end() || found->second.kind != kind) stamp_ = nextContentStamp();
  Value& v = values_[name];
  // A slot that stops being a texture gives up its reference; apply goes by kind and would never
  // use it again.
  if (v.texture && kind != 4) {
    v.texture->release();
    v.texture = nullptr;
  }
  v.kind = kind;
  return v;
}

void ProgramState::store(Value& slot, const float* f, int n) {
  // Compares values rather than bytes: 0.0 equals -0.0, while a NaN never equals itself and renews
  // the stamp on each call.
  if (std::equal(f, f + n, slot.f)) return;
  std::copy(f, f + n, slot.f);
  stamp_ = nextContentStamp();
}

void ProgramState::setUniformFloat(const std::string& name, float f) {
  store(slot(name, 0), &f, 1);
}

void ProgramState::setUniformVec2(const std::string& name, const Vec2& v) {
  const float f[2] = {v.x, v.y};
  store(slot(name, 1), f, 2);
}

void ProgramState::setUniformVec4(const std::string& name, const Color4F& c) {
  const float f[4] = {c.r, c.g, c.b, c.a};
  store(slot(name, 2), f, 4);
}

void ProgramState::setUniformInt(const std::string& name, int v) {
  Value& s = slot(name, 3);
  if (s.i != v) stamp_ = nextContentStamp();
  s.i = v;
}

void ProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
  Value& s = slot(name, 4);
  // The same pointer needs no new stamp even if its pixels changed, since contentStamp asks the
  // texture itself.
  if (s.texture == texture) return;
  stamp_ = nextContentStamp();
  if (texture) texture->retain();
  if (s.texture) s.texture->release();
  s.texture = texture;
}

// Stamps only grow, so the largest changes whenever any of them does.
uint64_t ProgramState::contentStamp() const {
  // With stamp_ 7 and textures at 5 and 9 the result is 9. Swapping the texture at 9 for one at 3
  // renews stamp_ to a higher number, so the result doesn't fall back to an earlier one.
  uint64_t stamp = stamp_;
  for (const auto& entry : values_) {
    if (entry.second.texture) stamp = std::max(stamp, entry.second.texture->contentStamp());
  }
  return stamp;
}

void ProgramState::apply() const {
  // Unit 0 belongs to the quad's own texture, so two texture uniforms get units 1 and 2. The
  // program must already be in use, as glUniform calls act on the current one.
  int unit = 1;
  for (const auto& entry : values_) {
    const Value& v = entry.second;
    int location = program_->uniformLocation(entry.first);
    // A uniform the program lacks is skipped and uses up no unit.
    if (location < 0) continue;
    switch (v.kind) {
      case 0:
        glUniform1f(location, v.f[0]);
        break;
      case 1:
        glUniform2f(location, v.f[0], v.f[1]);
        break;
      case 2:
        glUniform4f(location, v.f[0], v.f[1], v.f[2], v.f[3]);
        break;
      case 3:
        glUniform1i(location, v.i);
        break;
      case 4:
        glActiveTexture(GL_TEXTURE0 + unit);
        // A null texture unbinds the unit but still occupies it, so no texture left over from
        // another state shows through.
        glBindTexture(GL_TEXTURE_2D, v.texture ? v.texture->getName() : 0);
        glUniform1i(location, unit);
        ++unit;
        break;
      default:
        break;
    }
  }
  // Makes unit 0 active again, so that a later glBindTexture reaches the quad's texture and not
  // the last uniform's.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
