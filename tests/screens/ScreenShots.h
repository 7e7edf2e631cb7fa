#pragma once
// Takes the pictures of a walk through the game at one window shape. Each picture is drawn by
// the software renderer and compared exactly with its committed golden picture (stored at the
// logical window's size in points times goldenScale: a high-density capture is shrunk, which
// keeps the repository small while any change still moves the averaged pixels), and drawn by a GPU renderer
// and compared with the software one within a small tolerance. Failures are collected with the
// files written for them; FLAK_UPDATE_GOLDEN=1 rewrites the golden pictures instead.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Canvas.h"

namespace screentest {

// Where a walk hands the states it reaches.
class ShotTaker {
public:
    virtual ~ShotTaker() = default;
    virtual void take(const std::string& name) = 0;
};

class ScreenShots : public ShotTaker {
public:
    // pixelWidth x pixelHeight is the window the director is fitted to while pictures are taken.
    // gpuDriver is the SDL render driver compared with the software renderer; empty for none.
    // With nearGoldens the golden pictures are matched within the GPU parity tolerance instead
    // of exactly (a screen that reached this shape another way than a fresh entry).
    ScreenShots(const std::string& shapeName, int pixelWidth, int pixelHeight, float goldenScale,
                const std::string& gpuDriver, bool nearGoldens = false);

    // Captures the running scene as it stands (no step is run) under a unique name.
    void take(const std::string& name) override;

    // Golden pictures of this shape that no take() asked for (a renamed or dropped state);
    // removed instead when rewriting.
    std::vector<std::string> unvisitedGoldens();

    const std::vector<std::string>& goldenFailures() const { return m_goldenFailures; }
    const std::vector<std::string>& parityFailures() const { return m_parityFailures; }
    // Why there is no GPU renderer; empty when there is one.
    const std::string& gpuMissing() const { return m_gpuMissing; }
    bool rewriting() const { return m_rewrite; }
    std::string goldenDir() const;
    std::string failureDir() const;

    // A GPU picture may differ from the software one by this much per channel (filtering and
    // rounding of the two rasterisers) ...
    static constexpr int kParityTolerance = 48;
    // ... on at most this share of its pixels (antialiased edges and glyphs).
    static constexpr double kParityShare = 0.002;

private:
    void checkGolden(const std::string& name, SDL_Surface* software);
    void checkParity(const std::string& name, SDL_Surface* software);

    std::string m_shape;
    int m_width;
    int m_height;
    int m_goldenWidth;
    int m_goldenHeight;
    bool m_rewrite;
    bool m_nearGoldens;
    std::unique_ptr<Canvas> m_software;
    std::unique_ptr<Canvas> m_gpu;
    std::string m_gpuMissing;
    std::set<std::string> m_taken;
    std::vector<std::string> m_goldenFailures;
    std::vector<std::string> m_parityFailures;
};

}  // namespace screentest
