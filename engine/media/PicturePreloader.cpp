/*
 * Decodes pictures ahead of use and passes them to TextureCache as textures. queue() adds jobs; a
 * worker thread decodes them, or the calling thread where threads are off; install(), take() and
 * finish() then collect the results. A job's state moves from Queued to Decoding to Done, and with
 * threads it changes under m_mutex, which settles who decodes it. The worker produces only
 * surfaces, while textures, cache and renderer are left to the callers. m_toUpload is used without
 * the lock, so those callers belong on one thread.
 */
#include "media/PicturePreloader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

#include "base/Log.h"
#include "media/Texture.h"
#include "media/TextureCache.h"
#include "render/Renderer.h"
#include "store/AssetVariants.h"
#include "store/FileUtils.h"

namespace engine {

namespace {
// A steady clock, so a change of the system time cannot stretch or cut the upload budget.
int64_t nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

PicturePreloader& PicturePreloader::instance() {
    static PicturePreloader preloader;
    return preloader;
}

PicturePreloader::~PicturePreloader() {
    reset();
}

void PicturePreloader::preload(const std::vector<std::string>& logicalPaths) {
    queue(logicalPaths, false);
}

void PicturePreloader::replace(const std::vector<std::string>& logicalPaths) {
    queue(logicalPaths, true);
}

void PicturePreloader::queue(const std::vector<std::string>& logicalPaths, bool evenCached) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& path : logicalPaths) {
            if (!evenCached && TextureCache::instance().textureForKey(path)) continue;
            bool known = false;
            // A path still in the list is not queued twice, whatever its state, and this holds for
            // replace() too.
            for (const Job& job : m_jobs) known = known || job.path == path;
            if (known) continue;
            // Resolved here, on the main thread, against the variants chosen for the screen.
            const AssetVariants::Resolved variant = AssetVariants::instance().resolve(path);
            Job job;
            job.path = path;
            job.file = variant.file;
            job.root = FileUtils::instance().assetRoot();
            job.points = variant.points;
            m_jobs.push_back(std::move(job));
        }
    }
#if ENGINE_PRELOAD_THREADS
    startWorker();
    m_wake.notify_one();
#endif
}

// Runs without the lock in the worker and in take(), so it touches nothing but the job. The local
// reader and the copied asset root keep it off the shared FileUtils.
void PicturePreloader::decode(Job& job) {
    FileUtils reader;
    reader.setAssetRoot(job.root);
    std::vector<uint8_t> bytes;
    std::string why;
    if (reader.read(job.file, bytes, why))
        job.surface = Texture::decodeSurface(bytes, job.error);
    else
        job.error = "could not be read: " + why;
}

#if ENGINE_PRELOAD_THREADS
void PicturePreloader::startWorker() {
    // Joinable means already started. reset() joins the thread, so the next queue() starts a new
    // one.
    if (m_worker.joinable()) return;
    m_stopping = false;
    // The image library sets itself up on first use; that must not race with the main thread.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    m_worker = std::thread([this] { workerLoop(); });
}

void PicturePreloader::workerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        Job* next = nullptr;
        // The predicate also picks the job, the oldest one still queued. The stop flag is tested
        // first, so stopping leaves the remaining jobs undecoded.
        m_wake.wait(lock, [&] {
            if (m_stopping) return true;
            for (Job& job : m_jobs) {
                if (job.state == Job::State::Queued) {
                    next = &job;
                    return true;
                }
            }
            return false;
        });
        if (m_stopping) return;
        next->state = Job::State::Decoding;
        lock.unlock();
        decode(*next);  // list elements stay put while others come and go
        lock.lock();
        // Set under the lock, so whoever sees Done also sees the finished surface or error.
        next->state = Job::State::Done;
        m_done.notify_all();
    }
}
#else
void PicturePreloader::startWorker() {}
void PicturePreloader::workerLoop() {}
#endif

// The caller holds m_mutex and passes a Done job. The job is erased even on failure, so its
// iterator and path are gone afterwards.
Texture* PicturePreloader::adopt(std::list<Job>::iterator job) {
    Texture* texture = nullptr;
    if (job->surface) {
        texture = Texture::createWithSurface(job->surface);
        if (texture) {
            texture->m_name = job->path;
            texture->setContentSize(job->points);
            texture->setReloadFile(job->file);
        }
    } else {
        Log::warn("image \"%s\" %s", job->path.c_str(), job->error.c_str());
    }
    m_jobs.erase(job);
    return texture;
}

void PicturePreloader::uploadSoon(Texture* texture) {
    if (!texture) return;
#if !ENGINE_PRELOAD_THREADS
    // Decoded on this thread anyway: up at once, before anything else is decoded.
    if (m_renderer) {
        m_renderer->prepare(texture);
        return;
    }
#endif
    m_toUpload.emplace_back(texture);
}

Texture* PicturePreloader::take(const std::string& path, bool& queued) {
    std::unique_lock<std::mutex> lock(m_mutex);
    auto job = m_jobs.begin();
    while (job != m_jobs.end() && job->path != path) ++job;
    // Tells the two null results apart: false means the path was not waiting here, true with null
    // means no texture could be made from it.
    queued = job != m_jobs.end();
    if (!queued) return nullptr;
    if (job->state == Job::State::Queued) {
        // Its turn has not come: decode it here rather than wait for the ones before it.
        job->state = Job::State::Decoding;
        // The Decoding mark keeps the worker off this job while the lock is open, and the worker
        // can go on with others.
        lock.unlock();
        decode(*job);
        lock.lock();
        job->state = Job::State::Done;
        Texture::countDecode();
    } else if (job->state == Job::State::Decoding) {
        // The frame waits for the worker; it counts as a frame that decoded.
        m_done.wait(lock, [&] { return job->state == Job::State::Done; });
        Texture::countDecode();
    }
    // A job found already Done arrives here uncounted, since this call did not have to decode or
    // wait.
    return adopt(job);
}

void PicturePreloader::install(Renderer* renderer, int64_t budgetMicros) {
    const int64_t start = nowMicros();
    if (!renderer) {
        m_toUpload.clear();  // nothing to upload to; they go up when first drawn
    } else {
        // A large picture goes up in bands over several frames.
        std::size_t uploaded = 0;
        while (uploaded < m_toUpload.size()) {
            const int64_t left = budgetMicros - (nowMicros() - start);
            // The first picture is tried even with no time left. With a budget of 4000 and a first
            // upload that takes 5000, left is -1000 on the second round and the loop ends with one
            // done.
            if (uploaded > 0 && left <= 0) break;
            if (!renderer->prepareWithin(m_toUpload[uploaded].get(), left)) break;
            ++uploaded;
        }
        m_toUpload.erase(m_toUpload.begin(), m_toUpload.begin() + static_cast<std::ptrdiff_t>(uploaded));
        // A backlog holds off new pictures, so unfinished uploads do not pile up.
        if (!m_toUpload.empty()) return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    bool first = true;
    // One job gets through even if the uploads used up the budget, so the queue keeps moving.
    while (first || nowMicros() - start < budgetMicros) {
        // Searched from the start each round, because the lock was open and the list may have
        // changed.
        auto job = m_jobs.begin();
        while (job != m_jobs.end() && job->state != Job::State::Done) ++job;
#if !ENGINE_PRELOAD_THREADS
        if (job == m_jobs.end()) {
            // With no worker, the oldest job is decoded here, one per round, and the budget is
            // checked in between.
            job = m_jobs.begin();
            if (job == m_jobs.end()) return;
            decode(*job);
            job->state = Job::State::Done;
        }
#endif
        if (job == m_jobs.end()) return;
        first = false;
        // Copied because adopt() erases the job that holds it.
        const std::string path = job->path;
        Texture* texture = adopt(job);
        lock.unlock();
        if (texture) {
            texture = TextureCache::instance().adoptTexture(path, texture);
            const int64_t left = budgetMicros - (nowMicros() - start);
            if (renderer && !renderer->prepareWithin(texture, left)) {
                m_toUpload.emplace_back(texture);  // the rest of it in the next frames
                return;
            }
        } else {
            TextureCache::instance().adoptTexture(path, nullptr);
        }
        lock.lock();
    }
}

void PicturePreloader::finish() {
    for (;;) {
        std::string path;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_jobs.empty()) return;
            // Only the path is taken under this lock: take() locks the same mutex itself, which
            // would deadlock if it were still held. Each pass removes a job, so the loop ends when
            // the list is empty.
            path = m_jobs.front().path;
        }
        bool queued = false;
        Texture* texture = take(path, queued);
        uploadSoon(TextureCache::instance().adoptTexture(path, texture));
    }
}

std::size_t PicturePreloader::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counts jobs in any state until they are adopted; textures waiting in m_toUpload are not
    // included.
    return m_jobs.size();
}

// The worker must be gone before the list is cleared, as it may still be writing to a job. The
// join happens with the lock released, because the worker needs the lock to finish its decode and
// see the flag.
void PicturePreloader::reset() {
#if ENGINE_PRELOAD_THREADS
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
#endif
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Job& job : m_jobs) SDL_FreeSurface(job.surface);
    m_jobs.clear();
    m_toUpload.clear();
    m_stopping = false;
}

}  // namespace engine
