/*
 * Builds the scene's GLSL ES 3.00 programs from one pair of sources, with parts switched in by
 * preprocessor defines. A variant turns itself into a block of define lines and into a slot
 * number; Build passes the defines to Link and then looks up the uniforms. Compile and link
 * failures are logged, not returned, so a caller gets the program id either way.
 */
#include "engine/render/gl_programs.h"

#include <GLES3/gl3.h>

#include "engine/core/log.h"
#include "engine/render/shaders.h"

namespace tipper::gl {

namespace {

// Returns the shader even when it did not compile; the link then fails too and logs its own
// message.
GLuint Compile(GLenum kind, const std::string& source) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("Shader does not compile: {}", log);
  }
  return shader;
}

}  // namespace

uint32_t Link(const char* vertex, const char* fragment, const std::string& defines) {
  // GLSL wants the version line first, so the defines follow it, and they must end in a newline
  // because the shader text is appended directly.
  const std::string head =
      "#version 300 es\nprecision highp float;\nprecision highp int;\n" + defines;
  GLuint program = glCreateProgram();
  GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragment);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here; GL frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error("Shaders do not link: {}", log);
  }
  return program;
}

void SceneProgram::Build(const std::string& defines) {
  id = Link(shaders::kSceneVertex, shaders::kSceneFragment, defines);
  // A uniform the variant leaves out gives -1, which glUniform calls silently ignore.
  auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
  model = at("uModel");
  normalMatrix = at("uNormalMatrix");
  viewProjection = at("uViewProjection");
  shadowMatrix = at("uShadowMatrix");
  shadowNormalOffset = at("uShadowNormalOffset");
  uvTransform = at("uUvTransform");
  color = at("uColor");
  horizonColor = at("uHorizonColor");
  mainTex = at("uMainTex");
  eye = at("uEye");
  sunDirection = at("uSunDirection");
  sunColor = at("uSunColor");
  ambientSky = at("uAmbientSky");
  ambientGround = at("uAmbientGround");
  shadowMap = at("uShadowMap");
  shadowOn = at("uShadowOn");
  shadowStrength = at("uShadowStrength");
  shadowTexel = at("uShadowTexel");
  fogColor = at("uFogColor");
  fog = at("uFog");
  pointCount = at("uPointCount");
  pointPosition = at("uPointPosition");
  pointColor = at("uPointColor");
  spotPosition = at("uSpotPosition");
  spotDirection = at("uSpotDirection");
  spotColor = at("uSpotColor");
  time = at("uTime");
}

size_t SceneVariant::Index() const {
  const size_t kind = shader == Shader::kLit ? 0 : shader == Shader::kWater ? 1 : 2;
  // The shader kind is the highest digit and shadowed the lowest. Water with lamps and shadow but
  // no texture gives ((1*2+1)*2+0)*2+1 = 13; the largest result is 23, so kSceneVariants slots are
  // enough.
  return ((kind * 2 + lamps) * 2 + textured) * 2 + shadowed;
}

std::string SceneVariant::Defines() const {
  std::string d = shader == Shader::kLit     ? "#define LIT 1\n"
                  : shader == Shader::kWater ? "#define WATER 1\n"
                                             : "#define UNLIT 1\n";
  if (lamps) d += "#define LAMPS 1\n";
  if (textured) d += "#define TEXTURED 1\n";
  if (shadowed) d += "#define SHADOWED 1\n";
  return d;
}

}  // namespace tipper::gl
