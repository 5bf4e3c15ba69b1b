#pragma once
// Cropping by mouse: in crop mode the user picks two corner hexes on the map, confirms a name,
// and the map is cut to the rectangle between them and saved under that name.
#include "ArrayHelpers.h"

#include <QString>

class TMainForm;

constexpr int CropDesignMode = 300;

// The picked corners, in the order picked, and the name proposed for the cropped map.
struct crop_map_info_struct {
  DynamicArray<int> Corners;
  QString Name = QStringLiteral("newMap");
};
extern crop_map_info_struct CropSelection;

// Registers the crop mode and binds "Crop Map", which starts it.
void InstallCropMode(TMainForm& form);
// A corner picked at `hex`: the first is kept, the second shows the rectangle and asks for the
// name; on "Ok" the map is cropped and saved and the mode ends.
void PickCropCorner(TMainForm& form, int hex);
