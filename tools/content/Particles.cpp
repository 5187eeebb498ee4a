// Particle effects: a celebration burst of coloured stars when a step
// succeeds, and a small sparkle when a decoration is added. The keys are
// documented in README.md; textures lie beside the plists.
#include <cmath>

#include "Canvas.h"
#include "Draw.h"
#include "Jobs.h"
#include "Plist.h"

namespace content {

namespace {
void color(PlistDict& d, const std::string& prefix, double r, double g, double b, double a) {
  d.real(prefix + "Red", r).real(prefix + "Green", g).real(prefix + "Blue", b).real(prefix + "Alpha", a);
}

PlistDict celebration() {
  PlistDict d;
  d.str("textureFileName", "particle_star.png")
      .integer("maxParticles", 80)
      .real("duration", 0.1)
      .real("emissionRate", 0)
      .integer("burst", 70)
      .real("particleLifespan", 1.3)
      .real("particleLifespanVariance", 0.4)
      .real("speed", 330)
      .real("speedVariance", 120)
      .real("angle", 90)
      .real("angleVariance", 180)
      .real("gravityx", 0)
      .real("gravityy", -420)
      .real("startParticleSize", 40)
      .real("startParticleSizeVariance", 14)
      .real("finishParticleSize", 14)
      .real("finishParticleSizeVariance", 6);
  color(d, "startColor", 1.0, 0.75, 0.3, 1.0);
  color(d, "startColorVariance", 0.3, 0.5, 0.6, 0.0);
  color(d, "finishColor", 1.0, 0.9, 0.5, 0.0);
  color(d, "finishColorVariance", 0.2, 0.2, 0.3, 0.0);
  d.real("rotationStart", 0)
      .real("rotationEnd", 360)
      .real("sourcePositionVariancex", 40)
      .real("sourcePositionVariancey", 40)
      .boolean("blendAdditive", false);
  return d;
}

PlistDict sparkle() {
  PlistDict d;
  d.str("textureFileName", "particle_sparkle.png")
      .integer("maxParticles", 24)
      .real("duration", 0.1)
      .real("emissionRate", 0)
      .integer("burst", 18)
      .real("particleLifespan", 0.6)
      .real("particleLifespanVariance", 0.2)
      .real("speed", 150)
      .real("speedVariance", 50)
      .real("angle", 90)
      .real("angleVariance", 180)
      .real("gravityx", 0)
      .real("gravityy", 0)
      .real("startParticleSize", 30)
      .real("startParticleSizeVariance", 10)
      .real("finishParticleSize", 4)
      .real("finishParticleSizeVariance", 2);
  color(d, "startColor", 1.0, 0.95, 0.6, 1.0);
  color(d, "startColorVariance", 0.0, 0.05, 0.3, 0.0);
  color(d, "finishColor", 1.0, 1.0, 1.0, 0.0);
  color(d, "finishColorVariance", 0.0, 0.0, 0.0, 0.0);
  d.real("rotationStart", 0)
      .real("rotationEnd", 180)
      .real("sourcePositionVariancex", 60)
      .real("sourcePositionVariancey", 60)
      .boolean("blendAdditive", true);
  return d;
}

void star(cairo_t* cr, int w, int h) {
  cairo_new_path(cr);
  pathPolygon(cr, starPoints(w / 2.0, h / 2.0, w * 0.46, w * 0.2, 5));
  setColor(cr, pal::white);
  cairo_fill_preserve(cr);
  stroke(cr, withAlpha(pal::white, 0.5), 3);
  (void)h;
}

void glint(cairo_t* cr, int w, int h) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  pathPolygon(cr, starPoints(w / 2.0, h / 2.0, w * 0.5, w * 0.08, 4));
  setColor(cr, pal::white);
  cairo_fill(cr);
}
}  // namespace

void addParticleJobs(Jobs& jobs) {
  jobs.add({"plists/progressLost.plist", "", [](const Output& out) {
              return writeText(out.file("plists/progressLost.plist"), plistDocument(celebration()));
            }});
  jobs.add({"plists/decorateParticle.plist", "", [](const Output& out) {
              return writeText(out.file("plists/decorateParticle.plist"), plistDocument(sparkle()));
            }});
  jobs.png("plists/particle_star.png", 64, 64, "particles", star);
  jobs.png("plists/particle_sparkle.png", 48, 48, "particles", glint);
}

}  // namespace content
