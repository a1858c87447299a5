#include "GLWindow.h"

#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

namespace {

// Xlib reports protocol errors through a process-wide handler whose default
// exits the process; during creation we record the error and throw instead.
int lastXError = 0;
int RecordXError(Display*, XErrorEvent* event) {
  lastXError = event->error_code;
  return 0;
}

using CreateContextAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);

std::string DisplayName() {
  const char* name = std::getenv("DISPLAY");
  return name && *name ? name : "(DISPLAY is not set)";
}

// One connection per display name for the whole process, never closed:
// closing the last connection unloads the GL driver, which would have to be
// loaded again for the next window and would hide the driver's own
// allocations from the leak checker's module suppressions.
Display* SharedDisplay() {
  static std::map<std::string, Display*> displays;
  const char* env = std::getenv("DISPLAY");
  std::string name = env ? env : "";
  auto found = displays.find(name);
  if (found != displays.end()) {
    return found->second;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display) {
    displays.emplace(name, display);
  }
  return display;
}

}  // namespace

struct GLWindow::Impl {
  Display* display = nullptr;
  Colormap colormap = 0;
  Window window = 0;
  GLXContext context = nullptr;
  int width = 0;
  int height = 0;

  ~Impl() {
    if (!display) {
      return;
    }
    if (context) {
      if (glXGetCurrentContext() == context) {
        glXMakeCurrent(display, None, nullptr);
      }
      glXDestroyContext(display, context);
    }
    if (window) {
      XDestroyWindow(display, window);
    }
    if (colormap) {
      XFreeColormap(display, colormap);
    }
    XFlush(display);
  }
};

GLWindow::GLWindow(int width, int height, const std::string& title) : impl_(std::make_unique<Impl>()) {
  if (width <= 0 || height <= 0) {
    throw std::runtime_error("GLWindow: the window size must be positive, got " + std::to_string(width) + "x" +
                             std::to_string(height));
  }
  impl_->width = width;
  impl_->height = height;

  Display* display = SharedDisplay();
  if (!display) {
    throw std::runtime_error("GLWindow: cannot open the X display " + DisplayName() +
                             "; run under scripts/with-display.sh, which starts Xvfb when there is none");
  }
  impl_->display = display;
  auto previousHandler = XSetErrorHandler(RecordXError);
  lastXError = 0;
  auto fail = [&](const std::string& what) {
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    throw std::runtime_error("GLWindow: " + what + " on display " + DisplayName());
  };

  int glxMajor = 0, glxMinor = 0;
  if (!glXQueryVersion(display, &glxMajor, &glxMinor) || (glxMajor == 1 && glxMinor < 3)) {
    fail("GLX 1.3 or later is needed");
  }

  // An alpha channel is preferred (tests read alpha back), but a server
  // that only offers RGB visuals still gets a window.
  int attributes[] = {GLX_X_RENDERABLE,
                      True,
                      GLX_DRAWABLE_TYPE,
                      GLX_WINDOW_BIT,
                      GLX_RENDER_TYPE,
                      GLX_RGBA_BIT,
                      GLX_X_VISUAL_TYPE,
                      GLX_TRUE_COLOR,
                      GLX_RED_SIZE,
                      8,
                      GLX_GREEN_SIZE,
                      8,
                      GLX_BLUE_SIZE,
                      8,
                      GLX_ALPHA_SIZE,
                      8,
                      GLX_DEPTH_SIZE,
                      24,
                      GLX_STENCIL_SIZE,
                      8,
                      GLX_DOUBLEBUFFER,
                      True,
                      None};
  const int alphaValueIndex = 15;
  int count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
  if (!configs || count == 0) {
    if (configs) {
      XFree(configs);
    }
    attributes[alphaValueIndex] = 0;
    configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
  }
  if (!configs || count == 0) {
    fail("no double-buffered RGB frame-buffer configuration with a depth buffer");
  }
  GLXFBConfig config = configs[0];
  XFree(configs);

  XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
  if (!visual) {
    fail("the frame-buffer configuration has no X visual");
  }
  Window root = RootWindow(display, visual->screen);
  impl_->colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  XSetWindowAttributes windowAttributes{};
  windowAttributes.colormap = impl_->colormap;
  windowAttributes.border_pixel = 0;
  windowAttributes.event_mask = StructureNotifyMask;
  impl_->window = XCreateWindow(display, root, 0, 0, width, height, 0, visual->depth, InputOutput, visual->visual,
                                CWBorderPixel | CWColormap | CWEventMask, &windowAttributes);
  XFree(visual);
  if (!impl_->window) {
    fail("XCreateWindow failed");
  }
  XStoreName(display, impl_->window, title.c_str());
  XMapWindow(display, impl_->window);
  XEvent event;
  do {
    XWindowEvent(display, impl_->window, StructureNotifyMask, &event);
  } while (event.type != MapNotify);

  auto createContextAttribs = reinterpret_cast<CreateContextAttribs>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
  if (createContextAttribs) {
    const int contextAttributes[] = {GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, None};
    impl_->context = createContextAttribs(display, config, nullptr, True, contextAttributes);
    XSync(display, False);
  }
  if (!impl_->context) {
    lastXError = 0;
    impl_->context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
  }
  if (!impl_->context) {
    fail("no GLX compatibility-profile context could be created");
  }
  if (!glXMakeCurrent(display, impl_->window, impl_->context)) {
    fail("the GLX context cannot be made current");
  }
  XSync(display, False);
  if (lastXError != 0) {
    fail("X error " + std::to_string(lastXError) + " while creating the window");
  }
  XSetErrorHandler(previousHandler);

  GLenum glewResult = glewInit();
  if (glewResult != GLEW_OK) {
    throw std::runtime_error(std::string("GLWindow: glewInit failed: ") +
                             reinterpret_cast<const char*>(glewGetErrorString(glewResult)));
  }
  // GLEW may leave a harmless GL error behind on some drivers; tests that
  // check glGetError must start clean.
  while (glGetError() != GL_NO_ERROR) {
  }
  glViewport(0, 0, width, height);
}

GLWindow::~GLWindow() = default;

int GLWindow::Width() const { return impl_->width; }

int GLWindow::Height() const { return impl_->height; }

unsigned long GLWindow::NativeWindow() const { return impl_->window; }

void* GLWindow::NativeDisplay() const { return impl_->display; }

void GLWindow::MakeCurrent() {
  if (!glXMakeCurrent(impl_->display, impl_->window, impl_->context)) {
    throw std::runtime_error("GLWindow: the GLX context cannot be made current");
  }
}

void GLWindow::SwapBuffers() { glXSwapBuffers(impl_->display, impl_->window); }

std::vector<std::uint8_t> GLWindow::ReadPixels(int x, int y, int width, int height) const {
  if (width <= 0 || height <= 0) {
    return {};
  }
  // Read what the caller is reading: the bound read framebuffer, or the
  // window's back buffer when that is the default one. Every state touched
  // here is put back so that state checks after a read still hold.
  GLint readFramebuffer = 0, readBuffer = 0, packBuffer = 0, packAlignment = 4;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
  glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
  if (readFramebuffer == 0) {
    glReadBuffer(GL_BACK);
  }
  if (packBuffer != 0) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);

  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

  glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
  if (packBuffer != 0) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
  }
  if (readFramebuffer == 0) {
    glReadBuffer(static_cast<GLenum>(readBuffer));
  }
  return pixels;
}
