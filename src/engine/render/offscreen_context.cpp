/*
 * Makes a GL ES 3 context that draws into a pbuffer, so rendering needs no window. Create walks
 * the EGL steps in order: display, configuration, context, surface, then making them current. When
 * the display, configuration or context cannot be had, it logs the reason and returns null, so an
 * object handed out holds all three handles. The destructor lets go of the context before
 * destroying it.
 */
#include "engine/render/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <vector>

#include "engine/core/log.h"

namespace tipper {

struct OffscreenContext::Handles {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLSurface surface = EGL_NO_SURFACE;
  EGLContext context = EGL_NO_CONTEXT;
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(IVec2 size, bool withAlpha) {
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay display = EGL_NO_DISPLAY;
  // The extension's function is looked up at run time and may be absent; then, or when it yields
  // no display, the default display is tried.
  if (getPlatformDisplay) {
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  }
  if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    Log::Error("Offscreen context: no EGL display");
    return nullptr;
  }
  // RGB8 without alpha, like the window, so multisampled scenes resolve into it
  // directly.
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES3_BIT,
                                     EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     0,
                                     EGL_DEPTH_SIZE,
                                     24,
                                     EGL_NONE};
  // The first configurations offered may have 10-bit colour: take exact RGB8.
  EGLint count = 0;
  // The first call only asks how many configurations match, the second fills an array of that
  // size. If the first fails, count stays 0, the list is empty and the search ends in the error
  // below.
  eglChooseConfig(display, configAttributes, nullptr, 0, &count);
  std::vector<EGLConfig> configs(static_cast<size_t>(std::max(count, 0)));
  if (count > 0) eglChooseConfig(display, configAttributes, configs.data(), count, &count);
  EGLConfig config = nullptr;
  for (EGLConfig candidate : configs) {
    EGLint red = 0, green = 0, blue = 0, alpha = 0;
    eglGetConfigAttrib(display, candidate, EGL_RED_SIZE, &red);
    eglGetConfigAttrib(display, candidate, EGL_GREEN_SIZE, &green);
    eglGetConfigAttrib(display, candidate, EGL_BLUE_SIZE, &blue);
    eglGetConfigAttrib(display, candidate, EGL_ALPHA_SIZE, &alpha);
    // The sizes asked for are minimums, so an alpha of 0 also lets RGBA8 through. Comparing
    // exactly gives 8/8/8/0 by default and 8/8/8/8 with alpha.
    if (red == 8 && green == 8 && blue == 8 && alpha == (withAlpha ? 8 : 0)) {
      config = candidate;
      break;
    }
  }
  if (!config) {
    Log::Error("Offscreen context: no EGL configuration for 8-bit GL ES 3 pbuffers");
    eglTerminate(display);
    return nullptr;
  }
  eglBindAPI(EGL_OPENGL_ES_API);
  // Asked for 3.0 exactly; a later version would let 3.2-only calls slip in.
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                      EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  const EGLint surfaceAttributes[] = {EGL_WIDTH, size.x, EGL_HEIGHT, size.y, EGL_NONE};
  // Without a context no surface is tried, so the one test below catches a failure of either.
  EGLSurface surface = context == EGL_NO_CONTEXT
                           ? EGL_NO_SURFACE
                           : eglCreatePbufferSurface(display, config, surfaceAttributes);
  if (surface == EGL_NO_SURFACE || !eglMakeCurrent(display, surface, surface, context)) {
    Log::Error("Offscreen context: cannot make a GL ES 3.0 context (EGL error {:#x})",
               eglGetError());
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
    return nullptr;
  }
  std::unique_ptr<OffscreenContext> out(new OffscreenContext());
  out->handles_ = std::make_unique<Handles>(Handles{display, surface, context});
  out->size_ = size;
  return out;
}

OffscreenContext::~OffscreenContext() {
  if (!handles_) return;
  // EGL puts off destroying a context or surface that is still current, so both are unbound from
  // this thread first.
  eglMakeCurrent(handles_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(handles_->display, handles_->surface);
  eglDestroyContext(handles_->display, handles_->context);
}

void OffscreenContext::MakeCurrent() {
  eglMakeCurrent(handles_->display, handles_->surface, handles_->surface, handles_->context);
}

// glFinish acts on whichever context is current on the calling thread, so this one must be
// current.
void OffscreenContext::Finish() { glFinish(); }

}  // namespace tipper
