#pragma once
// A captured picture (ARGB8888, opaque) and what the screen tests do with one: load and save
// PNGs, shrink a phone-sized capture for storage, and compare two pictures exactly or within a
// tolerance, with a difference picture that shows where they part.

#include <SDL.h>

#include <memory>
#include <string>

namespace screentest {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A new opaque ARGB8888 surface; null only when SDL runs out of memory.
SurfacePtr makePicture(int width, int height);
// Null when the file is missing or does not decode.
SurfacePtr loadPicture(const std::string& path);
// Creates the parent folders. False (and a message on stderr) when the file cannot be written.
bool savePicture(SDL_Surface* picture, const std::string& path);

// Area-averaged shrink to the given size (each output pixel is the mean of the source area it
// covers), so a high-density capture keeps every edge and line as a shade.
SurfacePtr shrinkPicture(SDL_Surface* picture, int width, int height);

struct Comparison {
    bool sameSize = false;
    int pixels = 0;
    int differing = 0;  // pixels with a channel further apart than the tolerance
    int worstChannel =
        0;  // largest channel difference seen (near: over the pixels not within tolerance in place)
    double share() const { return pixels > 0 ? double(differing) / pixels : 0.0; }
};
Comparison comparePictures(SDL_Surface* a, SDL_Surface* b, int tolerance);
// As above, but a pixel also agrees when a neighbour (one pixel away) of its place in the other
// picture is within the tolerance, both ways round: two rasterisers may place an edge a pixel
// apart, while a missing, moved, recoloured or opaque layer still shows.
Comparison comparePicturesNear(SDL_Surface* a, SDL_Surface* b, int tolerance);

// A dimmed copy of the got picture where the two agree within the tolerance, and its pixel with
// the red channel at full where they do not, so each change stands out in place.
SurfacePtr differencePicture(SDL_Surface* want, SDL_Surface* got, int tolerance, bool near = false);

}  // namespace screentest
