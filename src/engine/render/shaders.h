#pragma once

namespace tipper::shaders {

// GLSL ES 3.00 sources. Everything is highp: mediump is slower on a software
// rasteriser. The scene sources are compiled with one of LIT, UNLIT or WATER
// defined, LAMPS when point or spot lamps shine, and SHADOW_TAPS.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kFxaaVertex;
extern const char* const kFxaaFragment;

}  // namespace tipper::shaders
