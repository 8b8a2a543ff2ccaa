/*
 * A worker thread opens a media file with FFmpeg, decodes its sound track whole, publishes the
 * length, rate and size, and then converts pictures to RGBA into a short queue. The owner's thread
 * polls the state and pulls due pictures out of that queue. What both threads touch is guarded by
 * lock_, and room_ wakes the worker when the queue has space or the decoder is being destroyed. On
 * looping files the worker rewinds and keeps adding to the same running clock, so picture times do
 * not jump back between passes.
 */
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <climits>
#include <cmath>

namespace tipper {
namespace {

/// Sound is mixed at this many channels at most: the mixer takes mono or stereo.
constexpr int kMaxChannels = 2;
/// The longest sound track kept whole; a longer one is cut (a promotion clip is seconds long).
constexpr double kMaxSoundSeconds = 120;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// FFmpeg's free functions mostly take the address of a pointer so they can null it. The deleter
// passes the address of its own by-value parameter, which is enough because unique_ptr has already
// let go of the pointer.
struct FormatCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleFreer {
  void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct ResampleFreer {
  void operator()(SwrContext* context) const { swr_free(&context); }
};
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

// A failed avformat_open_input frees the context itself, so the first error path has nothing to
// release. After that the unique_ptr owns it, and the second error path closes the file by
// returning.
Format OpenFile(const std::string& path, std::string& error) {
  AVFormatContext* raw = nullptr;
  int result = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
  if (result < 0) {
    error = "cannot open: " + AvError(result);
    return nullptr;
  }
  Format format(raw);
  result = avformat_find_stream_info(format.get(), nullptr);
  if (result < 0) {
    error = "no streams: " + AvError(result);
    return nullptr;
  }
  return format;
}

// Null has two meanings, told apart by `error`: left empty, the file has no stream of this type or
// no decoder for it; filled in, a decoder was found but could not be set up. Run relies on the
// difference for its message.
Codec OpenCodec(AVFormatContext& format, AVMediaType type, int& stream, std::string& error) {
  const AVCodec* decoder = nullptr;
  stream = av_find_best_stream(&format, type, -1, -1, &decoder, 0);
  if (stream < 0 || !decoder) return nullptr;
  Codec codec(avcodec_alloc_context3(decoder));
  if (!codec || avcodec_parameters_to_context(codec.get(), format.streams[stream]->codecpar) < 0 ||
      avcodec_open2(codec.get(), decoder, nullptr) < 0) {
    error = std::string("cannot decode ") + av_get_media_type_string(type);
    return nullptr;
  }
  return codec;
}

/// Every packet of one stream through its decoder, then the decoder drained.
template <class OnFrame>
void DecodeStream(AVFormatContext& format, AVCodecContext& codec, int stream, const OnFrame& take) {
  // One packet and one frame are reused for the whole stream, so each must be unreferenced before
  // it is filled again. `take` therefore has to copy what it wants to keep.
  PacketPtr packet(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  auto receive = [&] {
    // A packet may yield no frame or several, so the decoder is emptied after each one. Any
    // non-zero result, whether it wants more input or has reached the end, leaves the loop and
    // counts as "go on"; only `take` can ask to stop.
    while (avcodec_receive_frame(&codec, frame.get()) == 0) {
      const bool more = take(*frame);
      av_frame_unref(frame.get());
      if (!more) return false;
    }
    return true;
  };
  while (av_read_frame(&format, packet.get()) >= 0) {
    const bool ours = packet->stream_index == stream;
    if (ours) avcodec_send_packet(&codec, packet.get());
    av_packet_unref(packet.get());
    if (ours && !receive()) return;
  }
  // A null packet starts draining, which releases the frames the decoder held back for reordering.
  // From then on it accepts no input until its buffers are flushed, as Run does before another
  // pass.
  avcodec_send_packet(&codec, nullptr);
  receive();
}

// Opens the file a second time, so reading through to the end of the sound does not move the
// position from which Run reads pictures. Failure is just null: the pictures still play, without
// sound.
std::shared_ptr<PcmSound> DecodeSoundTrack(const std::string& path) {
  std::string error;
  Format format = OpenFile(path, error);
  int stream = -1;
  Codec codec = format ? OpenCodec(*format, AVMEDIA_TYPE_AUDIO, stream, error) : nullptr;
  if (!codec) return nullptr;
  auto sound = std::make_shared<PcmSound>();
  sound->channels = std::clamp(codec->ch_layout.nb_channels, 1, kMaxChannels);
  sound->rate = codec->sample_rate;
  AVChannelLayout layout;
  av_channel_layout_default(&layout, sound->channels);
  SwrContext* raw = nullptr;
  // The rate is the same on both sides; only the sample format and the channel count change. A 5.1
  // track, for example, is mixed down to interleaved 16-bit stereo.
  if (swr_alloc_set_opts2(&raw, &layout, AV_SAMPLE_FMT_S16, sound->rate, &codec->ch_layout,
                          codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0 ||
      swr_init(raw) < 0) {
    swr_free(&raw);
    return nullptr;
  }
  std::unique_ptr<SwrContext, ResampleFreer> resample(raw);
  // Counted in single values, not per channel: 120 s at 48000 Hz in stereo gives 11,520,000.
  const auto limit = static_cast<size_t>(kMaxSoundSeconds * sound->rate * sound->channels);
  DecodeStream(*format, *codec, stream, [&](AVFrame& frame) {
    // An upper bound for the output, per channel. The buffer grows by that much, is converted into
    // directly, and is then cut back to what was really made; a negative result from a failed
    // conversion counts as 0.
    const int room = swr_get_out_samples(resample.get(), frame.nb_samples);
    if (room <= 0) return true;
    const size_t at = sound->samples.size();
    sound->samples.resize(at + static_cast<size_t>(room) * sound->channels);
    auto* out = reinterpret_cast<uint8_t*>(sound->samples.data() + at);
    const int made =
        swr_convert(resample.get(), &out, room, const_cast<const uint8_t**>(frame.extended_data),
                    frame.nb_samples);
    sound->samples.resize(at + static_cast<size_t>(std::max(0, made)) * sound->channels);
    return sound->samples.size() < limit;
  });
  return sound->samples.empty() ? nullptr : sound;
}

}  // namespace

// The thread starts in the body, when every member it may touch has been constructed.
VideoDecoder::VideoDecoder(std::string path, bool looping)
    : path_(std::move(path)), looping_(looping) {
  // The libraries' own lines go nowhere: a failure is reported once, as our error.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  worker_ = std::thread([this] { Run(); });
}

// The flag is set under the lock so that a worker about to wait in Push cannot miss the wake-up.
// Joining then waits for Run to return, which keeps the members alive as long as the worker uses
// them.
VideoDecoder::~VideoDecoder() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  room_.notify_all();
  worker_.join();
}

VideoDecoder::State VideoDecoder::state() const {
  std::lock_guard guard(lock_);
  return state_;
}

std::string VideoDecoder::error() const {
  std::lock_guard guard(lock_);
  return error_;
}

std::shared_ptr<const PcmSound> VideoDecoder::sound() const {
  std::lock_guard guard(lock_);
  return sound_;
}

double VideoDecoder::duration() const {
  std::lock_guard guard(lock_);
  return duration_;
}

double VideoDecoder::frameRate() const {
  std::lock_guard guard(lock_);
  return frameRate_;
}

int64_t VideoDecoder::frameCount() const {
  std::lock_guard guard(lock_);
  return frameCount_;
}

int VideoDecoder::width() const {
  std::lock_guard guard(lock_);
  return width_;
}

int VideoDecoder::height() const {
  std::lock_guard guard(lock_);
  return height_;
}

// Skips pictures that are already overtaken: with 0, 0.04 and 0.08 queued, asking for 0.09 returns
// the one at 0.08 and drops the others. With nothing due, `shownAt` is left untouched.
std::optional<Image> VideoDecoder::TakeFrame(double seconds, double* shownAt) {
  std::optional<Image> due;
  {
    std::lock_guard guard(lock_);
    while (!frames_.empty() && frames_.front().seconds <= seconds) {
      due = std::move(frames_.front().image);
      if (shownAt) *shownAt = frames_.front().seconds;
      frames_.pop_front();
    }
  }
  if (due) room_.notify_all();
  return due;
}

// Blocks the worker while the queue is full, which keeps memory bounded and decoding in step with
// the player. False means the decoder is being destroyed and the picture was discarded.
bool VideoDecoder::Push(Frame frame) {
  std::unique_lock guard(lock_);
  room_.wait(guard, [this] { return stopping_ || frames_.size() < kAheadFrames; });
  if (stopping_) return false;
  frames_.push_back(std::move(frame));
  return true;
}

void VideoDecoder::Run() {
  std::string error;
  Format format = OpenFile(path_, error);
  int stream = -1;
  Codec codec = format ? OpenCodec(*format, AVMEDIA_TYPE_VIDEO, stream, error) : nullptr;
  if (!codec && error.empty()) error = "no pictures";
  if (!codec) {
    std::lock_guard guard(lock_);
    error_ = error;
    state_ = State::kFailed;
    return;
  }
  // Done before kReady is published, so whoever sees that state can also read the final sound
  // pointer.
  std::shared_ptr<PcmSound> sound = DecodeSoundTrack(path_);
  const AVStream& video = *format->streams[stream];
  const double timeBase = av_q2d(video.time_base);
  // The container's length is in microseconds: 2,500,000 becomes 2.5 s.
  const double passSeconds = format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
  AVRational rate = video.avg_frame_rate.num > 0 ? video.avg_frame_rate : video.r_frame_rate;
  const double frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
  // Containers that do not count their pictures are counted by their length.
  const int64_t frameCount =
      video.nb_frames > 0 ? video.nb_frames : std::llround(passSeconds * frameRate);
  const int width = codec->width, height = codec->height;
  {
    std::lock_guard guard(lock_);
    sound_ = std::move(sound);
    duration_ = passSeconds;
    frameRate_ = frameRate;
    frameCount_ = frameCount;
    width_ = width;
    height_ = height;
    state_ = State::kReady;
  }
  std::unique_ptr<SwsContext, ScaleFreer> scale(
      sws_getContext(width, height, codec->pix_fmt, width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                     nullptr, nullptr, nullptr));
  // Each picture takes width * height * 4 bytes, so the sides are bounded before any is allocated.
  if (!scale || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
    std::lock_guard guard(lock_);
    error_ = "pictures of an unusable size";
    state_ = State::kFailed;
    return;
  }
  // passStart is the clock time at which the current pass began. In a 10 s file the third pass has
  // 20, so a picture stamped 0.04 stands at 20.04.
  double passStart = 0, lastSeconds = 0;
  bool running = true;
  while (running) {
    DecodeStream(*format, *codec, stream, [&](AVFrame& frame) {
      // Stamps are in units of the stream's time base: 3600 at 1/90000 is 0.04 s. A picture
      // without a stamp takes the time of the one before it.
      const int64_t pts = frame.best_effort_timestamp;
      const double seconds =
          passStart + (pts == AV_NOPTS_VALUE ? lastSeconds - passStart : double(pts) * timeBase);
      lastSeconds = seconds;
      Image image;
      image.width = width;
      image.height = height;
      image.rgba.resize(static_cast<size_t>(width) * height * 4);
      uint8_t* rows[] = {image.rgba.data()};
      const int stride[] = {width * 4};
      sws_scale(scale.get(), frame.data, frame.linesize, 0, height, rows, stride);
      // `running` also tells the outer loop why DecodeStream returned: still true at the end of
      // the file, false when stopping.
      running = Push({seconds, std::move(image)});
      return running;
    });
    if (!running || !looping_) break;
    // Again from the start; the next pass carries on the clock.
    passStart = passSeconds > 0 ? passStart + passSeconds : lastSeconds;
    // Ends the draining state left by the previous pass and drops its leftovers, so the decoder
    // takes packets again after the seek.
    avcodec_flush_buffers(codec.get());
    if (av_seek_frame(format.get(), stream, 0, AVSEEK_FLAG_BACKWARD) < 0) break;
  }
}

}  // namespace tipper
