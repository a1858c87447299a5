#pragma once
// An X11 window with a current GLX compatibility-profile context and GLEW
// loaded, for tests and for the host. X11 types stay out of this header so
// that its macros (None, Bool, Status...) do not leak into engine code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GLWindow {
 public:
  // Opens the window on $DISPLAY, maps it, makes its context current and
  // runs glewInit. Throws std::runtime_error with the reason when any step
  // fails (no display, no suitable frame-buffer configuration, no context).
  GLWindow(int width, int height, const std::string& title = "morvex");
  ~GLWindow();
  GLWindow(const GLWindow&) = delete;
  GLWindow& operator=(const GLWindow&) = delete;

  int Width() const;
  int Height() const;
  // The X11 Window id, as the handle the engine passes around.
  unsigned long NativeWindow() const;
  // The X11 Display*.
  void* NativeDisplay() const;

  void MakeCurrent();
  void SwapBuffers();

  // RGBA bytes of a region of the back buffer, bottom row first (GL's
  // convention: y grows upwards), 4 bytes per pixel.
  std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
