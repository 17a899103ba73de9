#pragma once
// WebCanvasRenderer: the page's canvas as the platform's one window, drawn by the GL renderer through
// WebGL 2; while it lives the platform knows it as the open canvas (for the pointer mapping).
#include "engine/render/gl/gl_renderer.h"

class WebPlatform;

class WebCanvasRenderer : public GlRenderer {
 public:
  WebCanvasRenderer(WebPlatform* platform, GlSurface canvas, int width, int height, bool resizable);
  ~WebCanvasRenderer() override;

  // Only the game window may switch between the page and the browser's full screen (the chooser may not).
  bool Resizable() const { return resizable_; }
  bool SetFullScreen(bool on);
  bool FullScreen() const { return full_screen_; }
  // The browser left full screen by itself (its Escape, or F11).
  void FullScreenLeft();

 private:
  WebPlatform* platform_;
  int picture_w_, picture_h_;
  bool resizable_;
  bool full_screen_ = false;
};
