/*
 * Creates and refreshes the GL objects behind textures and meshes, keeping their handles in the
 * objects themselves. Both overloads first drop handles from another generation, then return early
 * if what the GPU holds is still current. Otherwise they send the data and record the revision
 * last, so an upload that stops halfway is tried again. They need a current context and leave
 * their texture, buffer and vertex array bindings in place.
 */
#include "engine/render/gl_uploads.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace tipper::gl {

namespace {

/// One vertex as the GPU reads it.
struct GpuVertex {
  float position[3];
  float normal[3];
  // Bytes rather than floats keep a vertex at 12 + 12 + 4 + 8 = 36 bytes.
  uint8_t color[4];
  float uv[2];
};

// Clamping comes first so the result fits a byte: 1.7 gives 255, and 0.5 gives 127.5, which rounds
// to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Maths::Clamp01(v) * 255.0f)); }

}  // namespace

void Upload(Texture& texture, uint32_t generation, uint32_t restoreFramebuffer) {
  // Zero handles are enough to force a new upload, because the early returns below need a non-zero
  // one.
  if (texture.gpuGeneration != generation) {
    texture.gpuHandle = texture.gpuFramebuffer = texture.gpuDepth = 0;
    texture.gpuGeneration = generation;
  }
  if (texture.isRenderTarget()) {
    // The framebuffer is generated last, so a non-zero handle means the colour texture and depth
    // buffer exist too.
    if (texture.gpuFramebuffer) return;
    glGenTextures(1, &texture.gpuHandle);
    glBindTexture(GL_TEXTURE_2D, texture.gpuHandle);
    // The null pointer reserves storage only; the contents are undefined until something is drawn
    // or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &texture.gpuDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, texture.gpuDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width(), texture.height());
    glGenFramebuffers(1, &texture.gpuFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, texture.gpuFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.gpuHandle,
                           0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              texture.gpuDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, restoreFramebuffer);
    return;
  }
  // Render targets never get here; they have no revision to compare.
  if (texture.gpuHandle && texture.gpuRevision == texture.revision()) return;
  const Image& image = texture.image();
  // GL reads exactly width * height * 4 bytes from the pointer, so any other size must not reach
  // it. The revision is not recorded, so the next call looks again.
  if (image.empty() || image.rgba.size() != size_t(image.width) * image.height * 4) return;
  if (!texture.gpuHandle) glGenTextures(1, &texture.gpuHandle);
  glBindTexture(GL_TEXTURE_2D, texture.gpuHandle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  const TextureOptions& o = texture.options();
  // Trilinear filtering blends between levels, so it needs the chain even when mipmaps were not
  // asked for.
  const bool mips = o.mipmaps || o.filter == TextureFilter::kTrilinear;
  // The chain is built from level 0, so this must follow the pixel upload.
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  const GLint mag = o.filter == TextureFilter::kNearest ? GL_NEAREST : GL_LINEAR;
  // Magnifying uses no mip levels, so the two filters differ only when there is a chain: kLinear
  // with mipmaps gives GL_LINEAR_MIPMAP_NEAREST here and GL_LINEAR for mag.
  GLint min = mag;
  if (mips) {
    min = o.filter == TextureFilter::kNearest  ? GL_NEAREST_MIPMAP_NEAREST
          : o.filter == TextureFilter::kLinear ? GL_LINEAR_MIPMAP_NEAREST
                                               : GL_LINEAR_MIPMAP_LINEAR;
  }
  const GLint wrap = o.wrap == TextureWrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  texture.gpuRevision = texture.revision();
  // GL copied the pixels during glTexImage2D, so this upload no longer needs them in memory.
  texture.ReleasePixels();
}

void Upload(Mesh& mesh, uint32_t generation) {
  if (mesh.gpuGeneration != generation) {
    mesh.gpuVertexArray = mesh.gpuVertices = mesh.gpuIndices = 0;
    mesh.gpuGeneration = generation;
  }
  if (mesh.gpuVertexArray && mesh.gpuRevision == mesh.revision) return;
  // The vertex array remembers the attribute layout and the index buffer, so both are set up once.
  // It does not remember the GL_ARRAY_BUFFER binding, which is why the other branch binds the
  // vertices again.
  if (!mesh.gpuVertexArray) {
    glGenVertexArrays(1, &mesh.gpuVertexArray);
    glGenBuffers(1, &mesh.gpuVertices);
    glGenBuffers(1, &mesh.gpuIndices);
    glBindVertexArray(mesh.gpuVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.gpuVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpuIndices);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so the shader reads 255 as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
  } else {
    glBindVertexArray(mesh.gpuVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.gpuVertices);
  }
  // Positions decide the vertex count; shorter normal, colour or uv arrays are filled up with an
  // upward normal, white and zero.
  std::vector<GpuVertex> vertices(mesh.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    GpuVertex& v = vertices[i];
    const Vec3 p = mesh.positions[i];
    const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
    v = {{p.x, p.y, p.z},
         {n.x, n.y, n.z},
         {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
         {uv.x, uv.y}};
  }
  const GLenum usage = mesh.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  // The storage is replaced whole, so the vertex count may change between uploads; the attribute
  // pointers hold only the buffer and offsets and stay valid.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), usage);
  mesh.gpuRevision = mesh.revision;
}

}  // namespace tipper::gl
