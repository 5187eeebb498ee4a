// Particle effects: a celebration burst of bright stars when a step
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
  d.real(prefix + "Red", r)
      .real(prefix + "Green", g)
      .real(prefix + "Blue", b)
      .real(prefix + "Alpha", a);
}

// Thrown up and out from the screen's middle, wide enough to reach the
// edges of the 640-wide area, in bright colours (each channel is picked
// widely and clipped, so most stars come out saturated; blue less often, so
// warm colours lead), spinning as they fall and pale while they fade.
PlistDict celebration() {
  PlistDict d;
  d.str("textureFileName", "particle_star.png")
      .integer("maxParticles", 180)
      .real("duration", 0.1)
      .real("emissionRate", 0)
      .integer("burst", 160)
      .real("particleLifespan", 1.35)
      .real("particleLifespanVariance", 0.35)
      .real("speed", 560)
      .real("speedVariance", 300)
      .real("angle", 90)
      .real("angleVariance", 180)
      .real("gravityx", 0)
      .real("gravityy", -650)
      .real("startParticleSize", 46)
      .real("startParticleSizeVariance", 20)
      .real("finishParticleSize", 20)
      .real("finishParticleSizeVariance", 8);
  color(d, "startColor", 0.9, 0.8, 0.6, 1.0);
  color(d, "startColorVariance", 0.8, 0.85, 0.9, 0.0);
  color(d, "finishColor", 1.0, 1.0, 1.0, 0.4);
  color(d, "finishColorVariance", 0.0, 0.0, 0.0, 0.0);
  d.real("rotationStart", 0)
      .real("rotationEnd", 540)
      .real("sourcePositionVariancex", 60)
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

// White, so the tint gives its colour; the grey rim becomes a darker shade
// of it, which keeps the stars readable on pale backgrounds.
void star(cairo_t* cr, int w, int h) {
  cairo_new_path(cr);
  pathPolygon(cr, starPoints(w / 2.0, h / 2.0, w * 0.44, w * 0.21, 5));
  stroke(cr, hex(0x9a9a9a), 7);
  setColor(cr, pal::white);
  cairo_fill(cr);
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
