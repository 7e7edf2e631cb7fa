/*
 * Draws the running scene at one window shape and checks it against stored pictures. Each call of
 * take makes a software picture, which is compared with the golden file of that name and, when
 * there is a GPU canvas, with the GPU's picture of the same scene. Mismatches do not stop the
 * walk: they are added to separate golden and parity lists, with pictures written for inspection.
 * The names taken are remembered, so that unvisitedGoldens can find leftover files once the walk
 * is over.
 */
#include "ScreenShots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/Director.h"

namespace screentest {

namespace fs = std::filesystem;

ScreenShots::ScreenShots(const std::string& shapeName, int pixelWidth, int pixelHeight, float goldenScale,
                         const std::string& gpuDriver, bool nearGoldens)
    : m_shape(shapeName), m_width(pixelWidth), m_height(pixelHeight), m_nearGoldens(nearGoldens) {
    // The logical window of this many pixels (the director's fitting rule).
    const engine::Size design = engine::Director::getInstance()->getDesignResolution();
    // The smaller ratio makes the whole design area fit, and the other side gets the extra points.
    // For 2340x1080 and a 960x640 design it is min(2.4375, 1.6875) = 1.6875, so with a goldenScale
    // of 1 the golden is 1387x640.
    const float factor = std::min(pixelWidth / design.width, pixelHeight / design.height);
    m_goldenWidth = static_cast<int>(std::lround(pixelWidth / factor * goldenScale));
    m_goldenHeight = static_cast<int>(std::lround(pixelHeight / factor * goldenScale));
    const char* update = std::getenv("FLAK_UPDATE_GOLDEN");
    // Pictures reached another way are never written as goldens.
    m_rewrite = update && std::string(update) == "1" && !nearGoldens;
    m_software = Canvas::software(pixelWidth, pixelHeight);
    if (!gpuDriver.empty()) m_gpu = Canvas::gpu(pixelWidth, pixelHeight, gpuDriver, m_gpuMissing);
    // Recorded as a failure because take returns early without a software canvas, and the walk
    // would otherwise pass with nothing compared.
    if (!m_software) m_goldenFailures.push_back("no software renderer: " + std::string(SDL_GetError()));
}

std::string ScreenShots::goldenDir() const {
    return std::string(FLAK_GOLDEN_DIR) + "/" + m_shape;
}

std::string ScreenShots::failureDir() const {
    // The suffix keeps pictures of a resized window from overwriting those of the same state
    // entered directly in that shape.
    return std::string(FLAK_BINARY_DIR) + "/screen-failures/" + m_shape + (m_nearGoldens ? "-resized" : "");
}

void ScreenShots::take(const std::string& name) {
    // The name is also the file name, so a second state under it would be checked against, or
    // rewritten over, the first one's golden.
    if (!m_taken.insert(name).second) {
        m_goldenFailures.push_back(name + ": taken twice in one walk");
        return;
    }
    if (!m_software) return;
    SurfacePtr software = m_software->drawRunningScene();
    if (!software) {
        m_goldenFailures.push_back(name + ": the software picture could not be read");
        return;
    }
    checkGolden(name, software.get());
    if (m_gpu) checkParity(name, software.get());
}

void ScreenShots::checkGolden(const std::string& name, SDL_Surface* software) {
    SurfacePtr shrunk;
    SDL_Surface* got = software;
    // shrunk owns the smaller picture for the rest of the function; got only points at it or at
    // the caller's picture.
    if (software->w != m_goldenWidth || software->h != m_goldenHeight) {
        shrunk = shrinkPicture(software, m_goldenWidth, m_goldenHeight);
        got = shrunk.get();
    }
    const std::string golden = goldenDir() + "/" + name + ".png";
    // In rewrite mode the new picture becomes the golden and nothing is compared.
    if (m_rewrite) {
        if (!savePicture(got, golden)) m_goldenFailures.push_back(name + ": could not write " + golden);
        return;
    }
    SurfacePtr want = loadPicture(golden);
    const Comparison same = m_nearGoldens ? comparePicturesNear(want.get(), got, kParityTolerance)
                                          : comparePictures(want.get(), got, 0);
    // Pictures reached directly must match to the last pixel, while those reached by a resize may
    // have a share of up to kParityShare beyond the tolerance.
    if (want && same.sameSize && (m_nearGoldens ? same.share() <= kParityShare : same.differing == 0)) return;

    const std::string base = failureDir() + "/" + name;
    savePicture(got, base + ".got.png");
    std::ostringstream why;
    if (!want) {
        why << name << ": no golden picture " << golden
            << " (run with FLAK_UPDATE_GOLDEN=1 and look at it); got " << base << ".got.png";
    } else {
        SurfacePtr diff = m_nearGoldens ? differencePicture(want.get(), got, kParityTolerance, true)
                                        : differencePicture(want.get(), got, 0);
        savePicture(diff.get(), base + ".diff.png");
        why << name << ": differs from " << golden;
        if (same.sameSize)
            why << " in " << same.differing << " pixels (by up to " << same.worstChannel << ")";
        else
            why << " in size (" << got->w << "x" << got->h << " against " << want->w << "x" << want->h << ")";
        why << "; got " << base << ".got.png, difference " << base << ".diff.png";
    }
    m_goldenFailures.push_back(why.str());
}

void ScreenShots::checkParity(const std::string& name, SDL_Surface* software) {
    SurfacePtr gpu = m_gpu->drawRunningScene();
    if (!gpu) {
        m_parityFailures.push_back(name + ": the " + m_gpu->name() + " picture could not be read");
        return;
    }
    // Neighbouring pixels are accepted here because two renderers may put the same edge one pixel
    // apart.
    const Comparison near = comparePicturesNear(software, gpu.get(), kParityTolerance);
    // Any value of the variable turns this on, and it prints for passing states too.
    if (std::getenv("FLAK_SCREEN_STATS"))
        std::printf("parity %s/%s: %d of %d pixels beyond %d, worst %d\n", m_shape.c_str(), name.c_str(),
                    near.differing, near.pixels, kParityTolerance, near.worstChannel);
    if (near.sameSize && near.share() <= kParityShare) return;
    const std::string base = failureDir() + "/" + name;
    savePicture(software, base + ".software.png");
    savePicture(gpu.get(), base + "." + m_gpu->name() + ".png");
    SurfacePtr diff = differencePicture(software, gpu.get(), kParityTolerance, /*near=*/true);
    savePicture(diff.get(), base + ".parity-diff.png");
    std::ostringstream why;
    why << name << ": the " << m_gpu->name() << " renderer differs from the software renderer in "
        << near.differing << " of " << near.pixels << " pixels by more than " << kParityTolerance
        << " (up to " << near.worstChannel << "); pictures " << base << ".software.png, " << base << "."
        << m_gpu->name() << ".png, difference " << base << ".parity-diff.png";
    m_parityFailures.push_back(why.str());
}

// Call this after the whole walk: a golden whose state is still to come counts as unvisited, and
// in rewrite mode its file is deleted instead of being listed.
std::vector<std::string> ScreenShots::unvisitedGoldens() {
    std::vector<std::string> stale;
    std::error_code ignored;
    if (!fs::is_directory(goldenDir(), ignored)) return stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(goldenDir())) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = entry.path().stem().string();
        // take stores the name before it draws, so a state whose picture failed still counts as
        // visited and keeps its golden.
        if (m_taken.count(name)) continue;
        if (m_rewrite)
            fs::remove(entry.path(), ignored);
        else
            stale.push_back(entry.path().string());
    }
    return stale;
}

}  // namespace screentest
