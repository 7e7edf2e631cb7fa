#pragma once
// Shared pieces of the media tests: a throw-away asset root with images drawn in the test,
// and a renderer that only records what it is handed.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "media/TextureCache.h"
#include "render/Renderer.h"
#include "store/FileUtils.h"
#include "support/TempFolder.h"

namespace flaktest {

// Points FileUtils at a fresh temporary folder for the test and back afterwards.
class TempAssets {
public:
    TempAssets() {
        m_previousRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(m_dir);
        engine::TextureCache::instance().removeAllTextures();
    }
    ~TempAssets() {
        engine::TextureCache::instance().removeAllTextures();
        engine::AutoreleasePool::instance().drain();
        engine::FileUtils::instance().setAssetRoot(m_previousRoot);
    }
    const std::string& dir() const { return m_dir; }

    void writeText(const std::string& rel, const std::string& text) const {
        makeParents(rel);
        std::ofstream(m_dir + "/" + rel, std::ios::binary) << text;
    }

    // An image whose pixel (x, y) (top-left origin) has the colour `paint(x, y)` (0xAARRGGBB).
    template <typename Paint>
    void writeImage(const std::string& rel, int w, int h, Paint paint) const {
        makeParents(rel);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        auto* px = static_cast<uint32_t*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * (s->pitch / 4) + x] = paint(x, y);
        ASSERT_EQ(IMG_SavePNG(s, (m_dir + "/" + rel).c_str()), 0);
        SDL_FreeSurface(s);
    }
    void writeSolidImage(const std::string& rel, int w, int h, uint32_t argb) const {
        writeImage(rel, w, h, [argb](int, int) { return argb; });
    }

private:
    void makeParents(const std::string& rel) const {
        for (std::size_t p = rel.find('/'); p != std::string::npos; p = rel.find('/', p + 1))
            mkdir((m_dir + "/" + rel.substr(0, p)).c_str(), 0755);
    }
    testsupport::TempFolder m_folder{"flak-media"};
    std::string m_dir = m_folder.str();
    std::string m_previousRoot;
};

// A mono 16-bit 44.1 kHz WAV of a sine at `hertz`, its peak `amplitude` of full scale.
inline std::string toneWav(double hertz, double amplitude, double seconds) {
    const uint32_t samples = static_cast<uint32_t>(seconds * 44100), dataBytes = samples * 2;
    std::string w = "RIFF";
    auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + dataBytes);
    w += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
    w += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(
            std::lround(32767.0 * amplitude * std::sin(2.0 * M_PI * hertz * i / 44100.0)))));
    return w;
}

struct RecordedQuad {
    engine::Texture* texture;
    engine::Vertex corners[4];
};

class RecordingRenderer : public engine::Renderer {
public:
    void drawQuad(engine::Texture* texture, const engine::Vertex (&corners)[4]) override {
        RecordedQuad q{texture, {corners[0], corners[1], corners[2], corners[3]}};
        quads.push_back(q);
    }
    void pushClip(const engine::Rect& r) override { clips.push_back(r), ++depth; }
    void popClip() override { --depth; }

    std::vector<RecordedQuad> quads;
    std::vector<engine::Rect> clips;
    int depth = 0;
};

}  // namespace flaktest
