/*
 * Makes, loads, saves, shrinks and compares 32-bit ARGB pictures. Pixels are reached through row()
 * and compared through channelDistance(), which looks at red, green and blue and leaves alpha out.
 * The exact comparison looks at pixels in place, the near one also searches the neighbours in both
 * directions, and the difference picture applies either rule again to colour its pixels. Surfaces
 * are passed in as plain pointers that stay with the caller, and new ones come back as owning
 * pointers that may be null.
 */
#include "Picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace screentest {

namespace {

// The offset is added in bytes before the cast, because the pitch may include padding beyond width
// * 4. The surface must have 32-bit pixels.
uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// Result is 0 to 255, the largest of the three channel differences: 0x102030 against 0x132030
// gives 3.
int channelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return worst;
}

// The smallest distance from pixel (x, y) of a to the pixels of b within one pixel of (x, y).
int nearestDistance(SDL_Surface* a, SDL_Surface* b, int x, int y) {
    const uint32_t p = row(a, y)[x];
    // Above any real distance. Callers pass a place that lies inside both pictures, so at least
    // the pixel at (x, y) replaces it.
    int best = 256;
    for (int dy = -1; dy <= 1; ++dy) {
        const int yy = y + dy;
        if (yy < 0 || yy >= b->h) continue;
        const uint32_t* rb = row(b, yy);
        for (int dx = -1; dx <= 1; ++dx) {
            const int xx = x + dx;
            if (xx < 0 || xx >= b->w) continue;
            best = std::min(best, channelDistance(p, rb[xx]));
        }
    }
    return best;
}

}  // namespace

SurfacePtr makePicture(int width, int height) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (picture) {
        // With blending off, a blit from this surface copies its pixels instead of mixing them by
        // alpha.
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
        SDL_FillRect(picture.get(), nullptr, 0xff000000u);
    }
    return picture;
}

SurfacePtr loadPicture(const std::string& path) {
    SurfacePtr raw(IMG_Load(path.c_str()));
    if (!raw) return nullptr;
    // A PNG may decode to another layout, such as the 24-bit one savePicture() writes, while row()
    // and the comparisons need 32-bit pixels.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (argb) SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);
    return argb;
}

bool savePicture(SDL_Surface* picture, const std::string& path) {
    std::error_code ignored;
    // An error here can be ignored: if the folder is missing, writing the PNG fails below and is
    // reported there.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // Opaque RGB keeps the files a quarter smaller and leaves no alpha to disagree on.
    SurfacePtr rgb(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb || IMG_SavePNG(rgb.get(), path.c_str()) != 0) {
        std::fprintf(stderr, "screen tests: %s not written: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

SurfacePtr shrinkPicture(SDL_Surface* picture, int width, int height) {
    SurfacePtr out = makePicture(width, height);
    if (!out) return out;
    // Source pixels per output pixel, usually not whole. Shrinking 1080 rows to 320 gives fy =
    // 3.375: output row 0 takes source rows 0 to 2 in full and 0.375 of row 3, and output row 1
    // starts with the other 0.625 of row 3.
    const double fx = double(picture->w) / width, fy = double(picture->h) / height;
    // Running red, green and blue totals for one output row, cleared before the next.
    std::vector<double> sum(size_t(width) * 3);
    for (int oy = 0; oy < height; ++oy) {
        std::fill(sum.begin(), sum.end(), 0.0);
        const double y0 = oy * fy, y1 = (oy + 1) * fy;
        // The minimum keeps the last row inside the picture should rounding push y1 slightly past
        // its height.
        for (int sy = int(y0); sy < std::min(picture->h, int(std::ceil(y1))); ++sy) {
            // Height of the part of source row sy that lies between y0 and y1, from just above 0
            // up to 1.
            const double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
            const uint32_t* src = row(picture, sy);
            for (int ox = 0; ox < width; ++ox) {
                const double x0 = ox * fx, x1 = (ox + 1) * fx;
                for (int sx = int(x0); sx < std::min(picture->w, int(std::ceil(x1))); ++sx) {
                    const double w = wy * (std::min(x1, sx + 1.0) - std::max(x0, double(sx)));
                    for (int c = 0; c < 3; ++c)
                        sum[size_t(ox) * 3 + c] += w * ((src[sx] >> (16 - 8 * c)) & 0xff);
                }
            }
        }
        uint32_t* dst = row(out.get(), oy);
        // The weights of one output pixel add up to this area, so dividing by it gives the mean;
        // the 0.5 below rounds to the nearest value.
        const double area = fx * fy;
        for (int ox = 0; ox < width; ++ox) {
            uint32_t p = 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                const int v = std::clamp(int(sum[size_t(ox) * 3 + c] / area + 0.5), 0, 255);
                p |= uint32_t(v) << (16 - 8 * c);
            }
            dst[ox] = p;
        }
    }
    return out;
}

Comparison comparePictures(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    Comparison result;
    result.sameSize = a && b && a->w == b->w && a->h == b->h;
    // A null picture lands here too, so a failed load can be passed straight in. The counts stay 0
    // and share() is then 0, so callers have to look at sameSize first.
    if (!result.sameSize) return result;
    result.pixels = a->w * a->h;
    for (int y = 0; y < a->h; ++y) {
        const uint32_t *ra = row(a, y), *rb = row(b, y);
        for (int x = 0; x < a->w; ++x) {
            const int d = channelDistance(ra[x], rb[x]);
            result.worstChannel = std::max(result.worstChannel, d);
            if (d > tolerance) ++result.differing;
        }
    }
    return result;
}

Comparison comparePicturesNear(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    Comparison result;
    result.sameSize = a && b && a->w == b->w && a->h == b->h;
    if (!result.sameSize) return result;
    result.pixels = a->w * a->h;
    for (int y = 0; y < a->h; ++y) {
        const uint32_t *ra = row(a, y), *rb = row(b, y);
        for (int x = 0; x < a->w; ++x) {
            // Agreement in place settles both directions; only the rest need their neighbours.
            if (channelDistance(ra[x], rb[x]) <= tolerance) continue;
            // One direction is not enough. Where a thin line exists only in b, the pixel of a
            // finds plain background next to the line and agrees, but the line's pixel finds
            // nothing like itself in a.
            const int d = std::max(nearestDistance(a, b, x, y), nearestDistance(b, a, x, y));
            result.worstChannel = std::max(result.worstChannel, d);
            if (d > tolerance) ++result.differing;
        }
    }
    return result;
}

SurfacePtr differencePicture(SDL_Surface* want, SDL_Surface* got, int tolerance, bool near) {
    // Covers the larger of the two sizes, so parts that only one picture has show up as differing.
    // want may be null, got may not.
    const int w = std::max(want ? want->w : 0, got->w), h = std::max(want ? want->h : 0, got->h);
    SurfacePtr out = makePicture(w, h);
    if (!out) return out;
    for (int y = 0; y < h; ++y) {
        uint32_t* dst = row(out.get(), y);
        for (int x = 0; x < w; ++x) {
            const bool inWant = want && x < want->w && y < want->h, inGot = x < got->w && y < got->h;
            // Outside got the pixel counts as black, which comes out as pure red below.
            const uint32_t g = inGot ? row(got, y)[x] : 0xff000000u;
            const bool agree =
                inWant && inGot &&
                (near ? std::max(nearestDistance(want, got, x, y), nearestDistance(got, want, x, y))
                      : channelDistance(row(want, y)[x], g)) <= tolerance;
            if (agree) {
                // Agreement: a dim copy of the picture for orientation.
                dst[x] = 0xff000000u | ((g >> 2) & 0x3f3f3fu);
            } else {
                dst[x] = 0xffff0000u | (g & 0x00ffffu);
            }
        }
    }
    return out;
}

}  // namespace screentest
