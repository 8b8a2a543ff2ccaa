/*
 * Wraps OpenAL Soft's device, buffers and sources in objects that free what they own. Buffers and
 * sources act on the current context, so a Device has to be opened before them and outlive them. A
 * buffer or source that could not be made keeps the id 0, and calls on it do nothing or return
 * empty values. Extension functions are looked up while a device opens and kept in pointers shared
 * by the devices.
 */
#include "engine/audio/openal.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace tipper::openal {

namespace {

/// A pile of loud voices is squeezed back under full scale rather than clipped.
constexpr ALCint kLimiterOn = ALC_TRUE;

// Extension entry points, null until an opening device looks them up. Render and SetPaused test
// theirs before calling.
LPALCLOOPBACKOPENDEVICESOFT loopbackOpen = nullptr;
LPALCISRENDERFORMATSUPPORTEDSOFT renderFormatSupported = nullptr;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
LPALCDEVICEPAUSESOFT devicePause = nullptr;
LPALCDEVICERESUMESOFT deviceResume = nullptr;

template <class F>
F Proc(ALCdevice* device, const char* name) {
  return reinterpret_cast<F>(alcGetProcAddress(device, name));
}

// Any count but 2 is taken as mono, so callers must pass 1 or 2.
ALenum FormatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace

// Defined here so that the header can hold the handles without naming an OpenAL type.
struct Device::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
};

namespace {

// On failure it destroys its own context, leaves `*out` untouched and does not close `device`,
// which the caller's Device owns by then.
bool MakeContext(ALCdevice* device, const ALCint* attributes, std::string* error,
                 ALCcontext** out) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    *error = "cannot make a mixing context";
    return false;
  }
  *out = context;
  // Distances are the game's metres; attenuation begins at each source's own distance.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // A factor of 0 switches off the pitch shift that velocities would cause.
  alDopplerFactor(0);
  return true;
}

}  // namespace

std::unique_ptr<Device> Device::OpenDefault(std::string* error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    *error = "no sound device";
    return nullptr;
  }
  std::unique_ptr<Device> out(new Device());
  out->handles_ = std::make_unique<Handles>();
  // The device is stored before the context is made, so the early return below closes it through
  // the destructor.
  out->handles_->device = device;
  const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, kLimiterOn, 0};
  if (!MakeContext(device, attributes, error, &out->handles_->context)) return nullptr;
  // While the two pointers are null, SetPaused has no effect.
  if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
    devicePause = Proc<LPALCDEVICEPAUSESOFT>(device, "alcDevicePauseSOFT");
    deviceResume = Proc<LPALCDEVICERESUMESOFT>(device, "alcDeviceResumeSOFT");
  }
  return out;
}

std::unique_ptr<Device> Device::OpenLoopback(int rate, std::string* error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    *error = "the mixer has no loopback device";
    return nullptr;
  }
  // Looked up with a null device, because these functions are needed before there is a device to
  // ask.
  loopbackOpen = Proc<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
  renderFormatSupported =
      Proc<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
  renderSamples = Proc<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
  ALCdevice* device = loopbackOpen ? loopbackOpen(nullptr) : nullptr;
  if (!device || !renderFormatSupported(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    // No Device owns the handle yet, so it is closed by hand.
    if (device) alcCloseDevice(device);
    *error = "cannot open a loopback device for float stereo";
    return nullptr;
  }
  std::unique_ptr<Device> out(new Device());
  out->loopback_ = true;
  out->handles_ = std::make_unique<Handles>();
  out->handles_->device = device;
  // Key and value pairs ended by 0. Channels, sample type and rate are the ones just found to be
  // supported, and Render counts on float stereo.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               rate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               kLimiterOn,
                               0};
  if (!MakeContext(device, attributes, error, &out->handles_->context)) return nullptr;
  return out;
}

Device::~Device() {
  if (!handles_) return;
  // The order matters: the context is let go, then destroyed, and only then is the device it
  // belongs to closed.
  alcMakeContextCurrent(nullptr);
  if (handles_->context) alcDestroyContext(handles_->context);
  if (handles_->device) alcCloseDevice(handles_->device);
}

void Device::Render(std::span<float> out) {
  if (loopback_ && renderSamples && !out.empty()) {
    // The count is in frames, not floats: a span of 1024 floats asks for 512 stereo frames. On a
    // hardware device `out` is left untouched.
    renderSamples(handles_->device, out.data(), ALCsizei(out.size() / 2));
  }
}

void Device::SetPaused(bool paused) {
  // A loopback device mixes only inside Render, so not calling that is pause enough.
  if (loopback_) return;
  if (paused && devicePause) devicePause(handles_->device);
  if (!paused && deviceResume) deviceResume(handles_->device);
}

Buffer::Buffer() {
  ALuint id = 0;
  alGetError();  // errors stick until read: clear any left by an earlier call
  alGenBuffers(1, &id);
  id_ = alGetError() == AL_NO_ERROR ? id : 0;
}

Buffer::~Buffer() {
  // OpenAL refuses to delete a buffer that is still attached to a source, so the source must let
  // go of it first.
  if (id_) alDeleteBuffers(1, &id_);
}

// OpenAL copies the samples, so the caller may reuse its memory on return. A buffer in a source's
// queue has to be unqueued before it is filled again.
void Buffer::Fill(std::span<const int16_t> samples, int channels, int rate) {
  if (!id_) return;
  alBufferData(id_, FormatOf(channels), samples.data(), ALsizei(samples.size_bytes()), rate);
}

Source::Source() {
  ALuint id = 0;
  alGetError();
  alGenSources(1, &id);
  id_ = alGetError() == AL_NO_ERROR ? id : 0;
  // Positions count from the listener, so a source that is never placed sounds at the listener
  // itself.
  if (id_) alSourcei(id_, AL_SOURCE_RELATIVE, AL_TRUE);
}

Source::~Source() {
  if (!id_) return;
  alSourceStop(id_);
  // Buffer 0 detaches a single buffer or a whole queue, after which those buffers can be deleted.
  alSourcei(id_, AL_BUFFER, 0);
  alDeleteSources(1, &id_);
}

void Source::SetBuffer(const Buffer* buffer) {
  if (!id_) return;
  // OpenAL rejects a change of buffer while the source plays or is paused, hence the stop first. A
  // null `buffer` just detaches the old one.
  alSourceStop(id_);
  alSourcei(id_, AL_BUFFER, buffer ? ALint(buffer->id()) : 0);
}

void Source::SetLooping(bool loop) {
  if (id_) alSourcei(id_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void Source::SetGain(float gain) {
  if (id_) alSourcef(id_, AL_GAIN, gain);
}

void Source::SetPitch(float pitch) {
  // The mixer refuses a pitch of 0; a crawl is as good as a stop.
  constexpr float kSlowestPitch = 1e-3f;
  if (id_) alSourcef(id_, AL_PITCH, pitch < kSlowestPitch ? kSlowestPitch : pitch);
}

// Flips z: a point 5 ahead, (0, 0, 5), becomes (0, 0, -5). With OpenAL's default rolloff,
// `distance` 2 and `maxDistance` 10, the gain is 1 up to 2, 2/4 = 0.5 at 4, and stays at 2/10 =
// 0.2 from 10 on.
void Source::SetPlacement(Vec3 relative, float distance, float maxDistance) {
  if (!id_) return;
  // The mixer's axes are right-handed with -z ahead.
  alSource3f(id_, AL_POSITION, relative.x, relative.y, -relative.z);
  alSourcef(id_, AL_REFERENCE_DISTANCE, distance);
  alSourcef(id_, AL_MAX_DISTANCE, maxDistance);
}

// Continues a paused source, but starts one that is already playing from the beginning again, so
// check state() first where that matters.
void Source::Play() {
  if (id_) alSourcePlay(id_);
}
void Source::Pause() {
  if (id_) alSourcePause(id_);
}
void Source::Stop() {
  if (id_) alSourceStop(id_);
}

SourceState Source::state() const {
  // A source without an id reads as stopped, so code waiting for it to finish does not wait for
  // ever.
  if (!id_) return SourceState::kStopped;
  ALint state = AL_STOPPED;
  alGetSourcei(id_, AL_SOURCE_STATE, &state);
  switch (state) {
    case AL_INITIAL:
      return SourceState::kInitial;
    case AL_PLAYING:
      return SourceState::kPlaying;
    case AL_PAUSED:
      return SourceState::kPaused;
    default:
      return SourceState::kStopped;
  }
}

double Source::offsetSeconds() const {
  ALfloat seconds = 0;
  if (id_) alGetSourcef(id_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void Source::Queue(const Buffer& buffer) {
  ALuint id = buffer.id();
  if (id_ && id) alSourceQueueBuffers(id_, 1, &id);
}

// Only buffers played to the end can be taken back: with 16 queued and 3 finished it returns 3 ids
// and leaves 13. Once a source has stopped, its whole queue counts as played.
std::vector<uint32_t> Source::UnqueueProcessed() {
  std::vector<uint32_t> out;
  if (!id_) return out;
  ALint processed = 0;
  alGetSourcei(id_, AL_BUFFERS_PROCESSED, &processed);
  out.resize(size_t(processed));
  if (processed > 0) alSourceUnqueueBuffers(id_, processed, out.data());
  return out;
}

// OpenAL counts from the head of the queue, finished buffers included, so the offset lies within
// the oldest buffer only after UnqueueProcessed has removed those. It reads 0 when the source is
// not playing or paused.
int64_t Source::sampleOffset() const {
  ALint offset = 0;
  if (id_) alGetSourcei(id_, AL_SAMPLE_OFFSET, &offset);
  return offset;
}

}  // namespace tipper::openal
