/*
 * Holds the single ObjectEdit record and resets its selection or all of it.
 */
#include "ObjectEditState.h"

MapVec_struct ObjectEdit;

void ClearObjectSelection() {
  ObjectEdit.Handle = HandleNewObject;
  ObjectEdit.Selected = -1;
  for (int32_t& corner : ObjectEdit.Band) corner = -1;
}

void SetObjectEditStartupDefaults() { ObjectEdit = MapVec_struct(); }
