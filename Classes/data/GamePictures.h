#pragma once
// Which pictures to decode ahead, and when: the asset manifest lists every picture the game
// names, and this sorts them by the screens that show them. The hangar's (menus, tanks, items
// and the loading screen's animation) are queued at start-up; a battle's (its background set,
// aircraft, bullets and effects) when its loading screen enters, and the loading screen's own
// loading step waits for the rest. A missing manifest gives empty lists: pictures are then
// decoded when first shown, as without this.

#include <string>
#include <vector>

class GamePictures {
public:
    static std::vector<std::string> hangarPictures();
    static std::vector<std::string> battlePictures(int sceneId);
    // The pictures and sheets of a manifest's text (path TAB kind TAB ...), logical names only.
    static std::vector<std::string> parseManifest(const std::string& text);
};
