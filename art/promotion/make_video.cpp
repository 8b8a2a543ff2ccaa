// Writes the short video of the made-up games: a crane lifting a load over a
// building site, three seconds at 25 frames a second, with a little tune.
//   g++ make_video.cpp -o make_video \
//     $(pkg-config --cflags --libs libavformat libavcodec libavutil libswscale)
//   ./make_video OUT.mp4
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Both sizes are even, which YUV420P needs because it stores one colour sample for every 2x2
// pixels. The clip is 25 * 3 = 75 frames long.
constexpr int kWidth = 480, kHeight = 270, kFps = 25, kSeconds = 3;
constexpr int kRate = 44100;

struct Rgb {
  uint8_t r, g, b;
};

// Fills a rectangle whose left and top edges are included and right and bottom ones are not, so x0
// = 10, x1 = 12 paints columns 10 and 11. The loops are clipped to the picture, so a box may hang
// over any edge.
void Box(std::vector<uint8_t>& rgb, int x0, int y0, int x1, int y1, Rgb c) {
  for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
      // Rows are packed with no padding: pixel (2, 1) starts at byte (1 * 480 + 2) * 3 = 1446.
      uint8_t* p = &rgb[(y * kWidth + x) * 3];
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
}

// Paints back to front, later boxes covering earlier ones. The first box covers the whole picture,
// so the buffer can be reused without clearing it.
void Draw(std::vector<uint8_t>& rgb, int frame) {
  const double t = double(frame) / kFps;
  Box(rgb, 0, 0, kWidth, kHeight, {91, 182, 232});
  Box(rgb, 0, 184, kWidth, kHeight, {62, 142, 90});
  const int sunX = 400, sunY = 50, sunR = 24;
  for (int y = sunY - sunR; y < sunY + sunR; ++y)
    for (int x = sunX - sunR; x < sunX + sunR; ++x)
      if ((x - sunX) * (x - sunX) + (y - sunY) * (y - sunY) < sunR * sunR)
        Box(rgb, x, y, x + 1, y + 1, {255, 243, 196});
  // The crane: mast, jib, counterweight; the trolley runs out and back.
  Box(rgb, 150, 40, 162, 200, {255, 194, 26});
  Box(rgb, 80, 32, 360, 42, {255, 194, 26});
  Box(rgb, 80, 42, 110, 62, {21, 26, 32});
  // Goes from 0 at the start to 1 at 1.5 s and back, so the trolley travels from 190 to 340 and
  // returns. Frame 75 would equal frame 0 and is not drawn, which lets the clip loop without a
  // jump.
  const double phase = 0.5 - 0.5 * std::cos(t / kSeconds * 2 * M_PI);
  const int trolley = 190 + int(150 * phase);
  // Half a sine wave: the hook drops from 70 to 150 at mid-clip, which puts the load's lower edge
  // at 172, still above the ground at 184.
  const int hook = 70 + int(80 * std::sin(t / kSeconds * M_PI));
  Box(rgb, trolley - 1, 42, trolley + 2, hook, {21, 26, 32});
  Box(rgb, trolley - 18, hook, trolley + 18, hook + 22, {232, 65, 60});
  // A stack of bricks waiting on the ground.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4 - row; ++col)
      Box(rgb, 300 + row * 10 + col * 22, 176 - row * 12, 320 + row * 10 + col * 22, 186 - row * 12,
          {200, 69, 46});
}

// FFmpeg reports errors as negative numbers; zero and positive results both count as success.
bool Check(int result, const char* what) {
  if (result >= 0) return true;
  std::fprintf(stderr, "%s failed (%d)\n", what, result);
  return false;
}

// One frame in may give no packet, one or several, so the encoder is read until it has nothing
// more to give. A null frame tells it that the input has ended and brings out what it was holding
// back.
void Write(AVFormatContext* out, AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
  avcodec_send_frame(codec, frame);
  AVPacket* packet = av_packet_alloc();
  while (avcodec_receive_packet(codec, packet) == 0) {
    // Encoder and stream may count time in different units. If the stream's were 1/12800 s, tick 1
    // of the 1/25 s video clock would become 512.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    // The muxer takes over the packet's data and leaves the packet blank, so the same one can be
    // filled again.
    av_interleaved_write_frame(out, packet);
  }
  av_packet_free(&packet);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  AVFormatContext* out = nullptr;
  // The container format is guessed from the ending of the file name.
  if (!Check(avformat_alloc_output_context2(&out, nullptr, nullptr, argv[1]), "output")) return 1;

  const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* videoStream = avformat_new_stream(out, nullptr);
  AVCodecContext* video = avcodec_alloc_context3(videoCodec);
  video->width = kWidth, video->height = kHeight;
  // With a tick of 1/25 s a picture's timestamp is simply its frame number.
  video->time_base = {1, kFps};
  video->framerate = {kFps, 1};
  video->pix_fmt = AV_PIX_FMT_YUV420P;
  video->bit_rate = 600000;
  video->gop_size = kFps;
  // Some containers, MP4 among them, keep the codec's set-up data in the file header. The encoder
  // has to be told before it is opened.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (!Check(avcodec_open2(video, videoCodec, nullptr), "video codec")) return 1;
  // Copied only after opening, since the encoder fills in its set-up data then and the file header
  // needs it.
  avcodec_parameters_from_context(videoStream->codecpar, video);
  videoStream->time_base = video->time_base;

  const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  AVStream* audioStream = avformat_new_stream(out, nullptr);
  AVCodecContext* audio = avcodec_alloc_context3(audioCodec);
  audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
  audio->sample_rate = kRate;
  av_channel_layout_default(&audio->ch_layout, 1);
  audio->bit_rate = 64000;
  audio->time_base = {1, kRate};
  if (out->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (!Check(avcodec_open2(audio, audioCodec, nullptr), "audio codec")) return 1;
  avcodec_parameters_from_context(audioStream->codecpar, audio);
  audioStream->time_base = audio->time_base;

  if (!Check(avio_open(&out->pb, argv[1], AVIO_FLAG_WRITE), "open")) return 1;
  if (!Check(avformat_write_header(out, nullptr), "header")) return 1;

  SwsContext* scale = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight,
                                     AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  AVFrame* picture = av_frame_alloc();
  picture->format = AV_PIX_FMT_YUV420P, picture->width = kWidth, picture->height = kHeight;
  av_frame_get_buffer(picture, 0);
  std::vector<uint8_t> rgb(kWidth * kHeight * 3);
  AVFrame* sound = av_frame_alloc();
  // The encoder fixes its block size when it is opened; for AAC that is normally 1024 samples.
  sound->format = AV_SAMPLE_FMT_FLTP, sound->sample_rate = kRate,
  sound->nb_samples = audio->frame_size;
  av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
  av_frame_get_buffer(sound, 0);

  // A four-note tune that loops with the picture: C, E, G, E.
  const double notes[] = {523.25, 659.25, 783.99, 659.25};
  int64_t sample = 0;
  for (int f = 0; f < kFps * kSeconds; ++f) {
    Draw(rgb, f);
    // The encoder may still hold a reference to the last picture, so the frame gets a fresh buffer
    // if its own is shared.
    av_frame_make_writable(picture);
    const uint8_t* src[] = {rgb.data()};
    const int stride[] = {kWidth * 3};
    sws_scale(scale, src, stride, 0, kHeight, picture->data, picture->linesize);
    picture->pts = f;
    Write(out, video, videoStream, picture);
    // Adds sound until it reaches the end of this picture. With blocks of 1024, picture 0 lasts
    // 1764 samples and takes two blocks. Comparing whole numbers keeps rounding errors from
    // building up.
    while (sample * kFps < int64_t(f + 1) * kRate) {
      av_frame_make_writable(sound);
      auto* data = reinterpret_cast<float*>(sound->data[0]);
      for (int i = 0; i < sound->nb_samples; ++i, ++sample) {
        const double t = double(sample) / kRate;
        const double beat = std::fmod(t, 0.75) / 0.75;
        // Four notes of 0.75 s fill the three seconds. The last block can run slightly past the
        // end, where the remainder brings the index back to 0.
        const double freq = notes[int(t / 0.75) % 4];
        data[i] = float(0.25 * std::sin(2 * M_PI * freq * t) * std::exp(-3 * beat));
      }
      // The loop has already moved `sample` past this block, while the timestamp must be that of
      // its first sample.
      sound->pts = sample - sound->nb_samples;
      Write(out, audio, audioStream, sound);
    }
  }
  // Both encoders are emptied before the trailer is written, or their last packets would be
  // missing from the file.
  Write(out, video, videoStream, nullptr);
  Write(out, audio, audioStream, nullptr);
  av_write_trailer(out);
  avio_closep(&out->pb);
  return 0;
}
