#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace sfx {
namespace {

constexpr size_t kBlock = 1024;

// The encoder's state, torn down in the reverse order of its set-up.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool ready = false;

    Encoder(int rate, float quality) {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) return;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        // A fixed serial number keeps the build's output the same from run to run.
        ogg_stream_init(&stream, 1);
        ready = true;
    }
    ~Encoder() {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void WritePage(std::ofstream& f, const ogg_page& page) {
    f.write(reinterpret_cast<const char*>(page.header), page.header_len);
    f.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Encodes what has been handed to the analysis so far and writes the full pages.
void Drain(Encoder& e, std::ofstream& f) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page)) WritePage(f, page);
        }
    }
}

}  // namespace

bool WriteOgg(const std::string& path, const std::vector<int16_t>& samples, int sampleRate, float quality) {
    Encoder e(sampleRate, quality);
    if (!e.ready) return false;
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers end on a page of their own, as the format asks.
    while (ogg_stream_flush(&e.stream, &page)) WritePage(f, page);
    for (size_t at = 0; at < samples.size(); at += kBlock) {
        const size_t n = std::min(kBlock, samples.size() - at);
        float* channel = vorbis_analysis_buffer(&e.dsp, int(n))[0];
        for (size_t i = 0; i < n; ++i) channel[i] = float(samples[at + i]) / 32768.0f;
        vorbis_analysis_wrote(&e.dsp, int(n));
        Drain(e, f);
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    Drain(e, f);
    while (ogg_stream_flush(&e.stream, &page)) WritePage(f, page);
    return bool(f);
}

}  // namespace sfx
