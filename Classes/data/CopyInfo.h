#pragma once
// One campaign of the campaign table (Copy.xml, element <Copy>). Plain value type.

#include <string>

struct CopyInfo {
    int id = 0;  // counted from 1; the unit of the campaign progress key
    std::string copyName;
    std::string image;  // file name inside "ui/"
    std::string recommendTank;
    std::string copter;  // level file base name, without directory and ".xml"
    int difficulty = 0;  // stars
};
