#pragma once
// A scratch asset root for the media fuzzers: a real 64x64 image "fuzz/sheet.png" and a valid
// sheet "fuzz/sheet.plist" over it, so inputs reach the frame and animation code instead of
// stopping at a missing file. Made once per process, removed at exit; FileUtils points at it.

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "store/FileUtils.h"

inline const std::string& fuzzAssetRoot() {
    static const std::string root = [] {
        // Memory-backed when available: the pack harness rewrites a file on every run.
        char shm[] = "/dev/shm/flak-fuzz-assets-XXXXXX";
        char tmp[] = "/tmp/flak-fuzz-assets-XXXXXX";
        std::string dir = mkdtemp(shm) ? shm : (mkdtemp(tmp) ? tmp : "/tmp");
        ::mkdir((dir + "/fuzz").c_str(), 0755);
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        if (image) {
            SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 200, 60, 60, 255));
            IMG_SavePNG(image, (dir + "/fuzz/sheet.png").c_str());
            SDL_FreeSurface(image);
        }
        if (std::FILE* f = std::fopen((dir + "/fuzz/sheet.plist").c_str(), "wb")) {
            std::fputs(
                "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
                "<key>a.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string>"
                "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                "<key>sourceSize</key><string>{32,32}</string></dict>"
                "<key>b.png</key><dict><key>frame</key><string>{{32,0},{32,64}}</string>"
                "<key>rotated</key><true/></dict></dict>"
                "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>",
                f);
            std::fclose(f);
        }
        engine::FileUtils::instance().setAssetRoot(dir);
        static std::string s_dir = dir;
        std::atexit([] {
            for (const char* name : {"/fuzz/sheet.png", "/fuzz/sheet.plist", "/fuzz/input.xml"})
                ::unlink((s_dir + name).c_str());
            ::rmdir((s_dir + "/fuzz").c_str());
            ::rmdir(s_dir.c_str());
        });
        return dir;
    }();
    return root;
}
