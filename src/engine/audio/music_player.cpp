/*
 * Streams a playlist through OpenAL sources. Each stream pairs a decoder with a set of buffers
 * that circulate: Update takes back the played ones, Fill decodes into them and queues them again,
 * then the fade moves on and sets the gain. Tracks either run on inside one stream or cross
 * between two, as Joined decides. The streams stand in order of age, and only the newest can start
 * a crossfade.
 */
#include "engine/audio/music_player.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/log.h"
#include "engine/scene/assets.h"

namespace tipper {

namespace {
constexpr float kHalfPi = 1.5707963f;
}  // namespace

// The name comes by value, so a caller may pass current() although Stop clears that string.
void MusicPlayer::Start(std::string name, const Playlist& playlist, bool mixer) {
  Stop();
  name_ = std::move(name);
  playlist_ = playlist;
  mixer_ = mixer;
  state_ = PlaylistState::kPlaying;
  // Without a mixer the playlist still counts as playing, but no stream opens and Update returns
  // at once.
  if (!mixer_) return;
  // If no track opens, the state stays playing until the next Update finds no streams, logs it and
  // stops.
  if (auto stream = OpenStream(0)) {
    Fill(*stream);
    streams_.push_back(std::move(stream));
  }
}

void MusicPlayer::Pause() {
  if (state_ != PlaylistState::kPlaying) return;
  for (auto& stream : streams_) stream->source.Pause();
  state_ = PlaylistState::kPaused;
}

void MusicPlayer::Resume() {
  if (state_ != PlaylistState::kPaused) return;
  for (auto& stream : streams_) {
    // A source that had not begun or had run dry at the pause is not in the paused state; Update
    // starts it again once it has buffers queued.
    if (stream->source.state() == openal::SourceState::kPaused) stream->source.Play();
  }
  state_ = PlaylistState::kPlaying;
}

void MusicPlayer::Stop() {
  streams_.clear();
  name_.clear();
  state_ = PlaylistState::kStopped;
}

bool MusicPlayer::Joined() const {
  // A lone track loops by rewinding its decoder, so it counts as joined even with a crossfade set.
  return playlist_.tracks.size() == 1 || playlist_.crossfade <= 0;
}

// Tries each track once, beginning at `track` and wrapping: with 3 tracks and `track` 2 the order
// is 2, 0, 1. The stream records the index that opened, which may not be the one asked for.
std::unique_ptr<MusicPlayer::Stream> MusicPlayer::OpenStream(size_t track) {
  for (size_t tried = 0; tried < playlist_.tracks.size(); ++tried) {
    size_t index = (track + tried) % playlist_.tracks.size();
    const std::string& path = playlist_.tracks[index];
    std::string error = "missing";
    std::unique_ptr<VorbisStream> decoder;
    if (auto bytes = assets_.ReadBytes(path))
      decoder = VorbisStream::Open(std::move(*bytes), &error);
    if (!decoder) {
      // insert() reports whether the path is new, so a bad track is logged once and not on each
      // pass through the playlist.
      if (failed_.insert(path).second)
        Log::Error("music track {} of playlist \"{}\": {}", path, name_, error);
      continue;
    }
    auto stream = std::make_unique<Stream>();
    stream->decoder = std::move(decoder);
    stream->track = index;
    for (const openal::Buffer& buffer : stream->buffers) stream->idle.push_back(buffer.id());
    // Silent until Update works out the gain, so a stream played straight away does not burst out
    // at full volume.
    stream->source.SetGain(0);
    return stream;
  }
  return nullptr;
}

openal::Buffer* MusicPlayer::BufferById(Stream& stream, uint32_t id) {
  for (openal::Buffer& buffer : stream.buffers) {
    if (buffer.id() == id) return &buffer;
  }
  return nullptr;
}

void MusicPlayer::Fill(Stream& stream) {
  while (!stream.idle.empty() && !stream.ended) {
    const int channels = stream.decoder->channels();
    scratch_.resize(kBufferFrames * channels);
    size_t got = 0;
    int emptyReads = 0;
    // One buffer may span a join: if a track ends after 1000 frames, the next one supplies the
    // other 3096.
    while (got < kBufferFrames) {
      size_t n = stream.decoder->Read(
          {scratch_.data() + got * channels, (kBufferFrames - got) * channels});
      got += n;
      stream.decodedFrames += int64_t(n);
      if (n > 0) {
        emptyReads = 0;
        continue;
      }
      // The end of a track: run on into the next one, or let the stream drain.
      if (!Joined() || ++emptyReads > int(playlist_.tracks.size())) {
        stream.ended = true;
        break;
      }
      size_t next = (stream.track + 1) % playlist_.tracks.size();
      if (next == stream.track) {
        stream.decoder->Rewind();
      } else {
        auto following = OpenStream(next);
        // A buffer has a single channel count and rate, so a track that differs cannot share it
        // with the one before.
        if (!following || following->decoder->channels() != channels ||
            following->decoder->rate() != stream.decoder->rate()) {
          stream.ended = true;
          break;
        }
        // Only the decoder moves over; the temporary stream's own buffers and source are freed
        // here.
        stream.decoder = std::move(following->decoder);
        next = following->track;
      }
      stream.track = next;
      stream.decodedFrames = 0;
    }
    // Nothing was decoded, so the buffer stays idle. A part-filled last buffer is still queued.
    if (got == 0) break;
    uint32_t id = stream.idle.back();
    stream.idle.pop_back();
    openal::Buffer* buffer = BufferById(stream, id);
    buffer->Fill({scratch_.data(), got * channels}, channels, stream.decoder->rate());
    stream.source.Queue(*buffer);
    stream.queuedFrames.push_back(int64_t(got));
  }
}

// Frames not yet heard: those undecoded plus those queued, less what has played of the queue. With
// 441000 in total, 81920 decoded, 65536 queued and an offset of 1000, it gives 423616. This holds
// for a stream with one track in it, and Update asks only when tracks are not joined.
int64_t MusicPlayer::RemainingFrames(const Stream& stream) const {
  int64_t queued =
      std::accumulate(stream.queuedFrames.begin(), stream.queuedFrames.end(), int64_t(0));
  return stream.decoder->totalFrames() - stream.decodedFrames + queued -
         stream.source.sampleOffset();
}

void MusicPlayer::Update(double seconds, float gain) {
  if (state_ != PlaylistState::kPlaying || !mixer_) return;
  for (auto& stream : streams_) {
    for (uint32_t id : stream->source.UnqueueProcessed()) {
      // Drops the oldest count for each buffer taken back, keeping the list in step with the
      // mixer's queue.
      if (!stream->queuedFrames.empty()) stream->queuedFrames.erase(stream->queuedFrames.begin());
      stream->idle.push_back(id);
    }
    Fill(*stream);
    float step = float(seconds) * stream->fadeRate;
    if (stream->fade < stream->fadeTarget)
      stream->fade = std::min(stream->fadeTarget, stream->fade + step);
    if (stream->fade > stream->fadeTarget)
      stream->fade = std::max(stream->fadeTarget, stream->fade - step);
    // Equal power: two unrelated tracks crossing keep the loudness of one.
    const float crossing = std::sin(stream->fade * kHalfPi);
    // Halfway through, both streams have a factor of about 0.707, whose squares add up to 1.
    stream->source.SetGain(crossing * playlist_.volume * gain);
    // Starts a new stream, and restarts one that ran dry after a stall.
    if (stream->source.state() != openal::SourceState::kPlaying && !stream->queuedFrames.empty()) {
      stream->source.Play();
    }
  }
  // An ended stream stays until its source has played out the queue; a faded one goes at once,
  // even with sound left.
  std::erase_if(streams_, [](const std::unique_ptr<Stream>& s) {
    return (s->ended && s->source.state() == openal::SourceState::kStopped) ||
           (s->fadingOut && s->fade <= 0);
  });
  if (streams_.empty()) {
    // Logged before Stop, which clears the name.
    Log::Error("playlist \"{}\" has nothing left to play", name_);
    Stop();
    return;
  }
  Stream& newest = *streams_.back();
  // A track shorter than two crossfades overlaps for half its length.
  const double rate = newest.decoder->rate();
  // With a crossfade of 8 s, a 10 s track overlaps for min(8, 5) = 5 s. A total of 0 frames gives
  // 0, which the test below turns away before anything is divided by it.
  const float overlap = float(
      std::min(double(playlist_.crossfade), double(newest.decoder->totalFrames()) / 2 / rate));
  if (Joined() || newest.fadingOut || overlap <= 0 ||
      double(RemainingFrames(newest)) > overlap * rate) {
    return;
  }
  auto next = OpenStream((newest.track + 1) % playlist_.tracks.size());
  // Nothing has changed on the newest stream yet, so it plays on and the next Update tries again.
  if (!next) return;
  newest.fadingOut = true;
  newest.fadeTarget = 0;
  // Starts from the present fade, which may not have reached 1: from 0.6 over 3 s the rate is 0.2,
  // so it still reaches 0 as the overlap ends.
  newest.fadeRate = newest.fade / overlap;
  next->fade = 0;
  next->fadeRate = 1 / overlap;
  Fill(*next);
  next->source.Play();
  streams_.push_back(std::move(next));
}

}  // namespace tipper
