// Camera: a view into the scene with a culling mask over layers and a viewport. The main
// camera (main(): the highest depth among full cameras) draws the world over a sky
// gradient of its background colour; overlay cameras (clearDepthOnly, such as the hand
// camera for the "hand" layer) with a depth above the main camera's then draw over it
// after a depth clear. A close-up camera of higher depth takes over the screen while its
// object is active, and the hand layer, below it, is not drawn then.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical on a screen at least as wide as tall, degrees
  float nearClip = 0.05f;
  float farClip = 300.0f;
  int cullingMask = -1;  // bit per layer
  int depth = 0;         // lower draws first
  bool clearDepthOnly = false;  // overlay cameras (the hand camera)
  Color backgroundColor{0.53f, 0.74f, 0.92f, 1.0f};
  Vec4 viewport{0, 0, 1, 1};  // normalised x, y, width, height

  bool seesLayer(int layer) const { return (cullingMask >> layer) & 1; }
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;
  // The vertical angle the view spans, in radians: the field of view, opened up on a screen
  // taller than wide (a phone held upright) so that it sees as far to the sides as a square
  // screen does, up to 120 degrees.
  float verticalFov(float aspect) const;
  // A ray from the camera through a screen point in pixels (origin bottom-left).
  Ray screenPointToRay(Vec2 pixel, Vec2 screenSize) const;
  // A ray through a normalised point (0..1) of the viewport, for a viewport aspect ratio.
  Ray viewportPointToRay(Vec2 normalized, float aspect) const;

  // The camera that draws the main view: the enabled camera with the highest depth among
  // those without clearDepthOnly (close-up cameras outrank the player's).
  static Camera* main();
};

class Light : public Component {
 public:
  Color color{1, 0.97f, 0.92f, 1};
  float intensity = 1.0f;
  Color ambient{0.42f, 0.42f, 0.46f, 1};
  // Direction is the object's forward.
};

}  // namespace zk
