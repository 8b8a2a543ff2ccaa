#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/maths.h"

// A thin layer over OpenAL Soft, so that only openal.cpp sees its headers.

namespace tipper::openal {

/// One mixer with its context made current. Only one exists at a time.
class Device {
 public:
  /// The system's default output; nothing when there is no sound card.
  static std::unique_ptr<Device> OpenDefault(std::string* error);
  /// A mixer that renders only when asked, into float stereo at `rate`.
  static std::unique_ptr<Device> OpenLoopback(int rate, std::string* error);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool loopback() const { return loopback_; }
  /// Loopback only: mixes `out.size() / 2` stereo frames.
  void Render(std::span<float> out);
  /// Stops and restarts a hardware device's mixing (application pause).
  void SetPaused(bool paused);

 private:
  Device() = default;
  struct Handles;
  std::unique_ptr<Handles> handles_;
  bool loopback_ = false;
};

/// Sound data held by the mixer.
class Buffer {
 public:
  Buffer();
  ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  void Fill(std::span<const int16_t> samples, int channels, int rate);
  uint32_t id() const { return id_; }

 private:
  uint32_t id_ = 0;
};

enum class SourceState { kInitial, kPlaying, kPaused, kStopped };

/// One voice of the mixer. Positions are relative to the listener, in the
/// game's axes (x right, y up, z forward).
class Source {
 public:
  Source();
  ~Source();
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
  bool valid() const { return id_ != 0; }

  void SetBuffer(const Buffer* buffer);
  void SetLooping(bool loop);
  void SetGain(float gain);
  void SetPitch(float pitch);
  /// `distance` is where attenuation starts, `maxDistance` where it stops.
  void SetPlacement(Vec3 relative, float distance, float maxDistance);
  void Play();
  void Pause();
  void Stop();
  SourceState state() const;
  double offsetSeconds() const;

  // Streaming: buffers queued in order.
  void Queue(const Buffer& buffer);
  /// Takes back the buffers played to their end; returns their ids, oldest first.
  std::vector<uint32_t> UnqueueProcessed();
  /// Frames played of the oldest buffer still queued.
  int64_t sampleOffset() const;

 private:
  uint32_t id_ = 0;
};

}  // namespace tipper::openal
