#pragma once
// Decodes pictures ahead of the screens that show them, so no frame waits for a PNG. preload()
// queues logical picture paths (resolved through the same variant lookup as TextureCache); a
// worker thread reads and decodes them into memory; install(), called by the main loop between
// frames, hands finished ones to the TextureCache and lets the renderer upload them within a
// time budget. A queued picture asked for before it is installed is taken at once (waiting for
// the worker if it is decoding that very picture, or decoding it on the spot if its turn has not
// come), so asking never fails for a queued picture and never decodes it twice.
//
// Builds without threads (the web build: Emscripten without pthreads) keep this interface and
// decode queued pictures inside install() instead, a few per call within the same budget.
// Textures are declared here and defined in media/Texture.h, which the .cpp includes.
// All calls are made on the main thread; the worker only touches the job list under its lock.

#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/RefPtr.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ENGINE_PRELOAD_THREADS 0
#else
#define ENGINE_PRELOAD_THREADS 1
#include <thread>
#endif

struct SDL_Surface;

namespace engine {

class Renderer;
class Texture;

class PicturePreloader {
public:
    static PicturePreloader& instance();
    ~PicturePreloader();
    PicturePreloader(const PicturePreloader&) = delete;
    PicturePreloader& operator=(const PicturePreloader&) = delete;

    // Queues the pictures not yet in the cache or the queue, in order.
    void preload(const std::vector<std::string>& logicalPaths);
    // Queues pictures the cache holds under another variant choice: once decoded, each takes the
    // place of the cached one (TextureCache::adoptTexture swaps a twin of the same size in points
    // into the texture the sprites hold).
    void replace(const std::vector<std::string>& logicalPaths);
    // Between frames: installs finished pictures into the cache and, with a renderer, uploads
    // them, for at most budgetMicros (at least one picture per call).
    void install(Renderer* renderer, int64_t budgetMicros);
    // Waits for every queued picture and installs it (for a loading screen's own step); their
    // uploads follow in the next install() calls. Without threads each goes up to the renderer
    // given to setRenderer() before the next is decoded, so they are never all held at once
    // (the page's heap keeps its highest mark for good).
    void finish();
    // The renderer of the drawn screen, or null (headless, and before that renderer goes); a
    // reset() keeps it, since the pictures are dropped, not the screen.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    // For TextureCache on a miss: the picture if it is queued, as a new texture named `path`
    // with its reload file and size in points set; null when it is not queued or did not decode.
    // `queued` says whether it was (a queued picture that does not decode is not tried again).
    Texture* take(const std::string& path, bool& queued);
    // A taken picture, once the cache holds it: its GPU copy is made by the next install() with
    // a renderer (without threads, at once by the renderer given to setRenderer()), so a picture
    // taken early (an animation's sheet) does not keep its pixels until it is first drawn.
    void uploadSoon(Texture* texture);
    // Queued pictures not installed yet.
    std::size_t pending() const;
    // Pictures installed whose GPU copy is still going up (a band at a time).
    std::size_t uploadsPending() const { return m_toUpload.size(); }
    // Drops the queue and what was decoded, and stops the worker (shutdown; a fresh start).
    void reset();

private:
    struct Job {
        std::string path;  // logical
        std::string file;  // the variant read
        std::string root;  // the asset root when it was queued (the worker must not read the live one)
        Size points;
        enum class State { Queued, Decoding, Done } state = State::Queued;
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    PicturePreloader() = default;
    static void decode(Job& job);
    void workerLoop();
    void startWorker();
    void queue(const std::vector<std::string>& logicalPaths, bool evenCached);
    // Makes the finished job's texture and forgets the job; null when it did not decode.
    Texture* adopt(std::list<Job>::iterator job);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;           // the worker: a job was queued or it must stop
    std::condition_variable m_done;           // the main thread: a job finished
    std::vector<RefPtr<Texture>> m_toUpload;  // installed by finish(), not on the GPU yet
    std::list<Job> m_jobs;  // in queue order (stable while the worker decodes one); Done ones await install
    bool m_stopping = false;
    Renderer* m_renderer = nullptr;
#if ENGINE_PRELOAD_THREADS
    std::thread m_worker;
#endif
};

}  // namespace engine
