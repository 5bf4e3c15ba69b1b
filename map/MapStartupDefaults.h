#pragma once
// Start values of the map model's globals, registered with the start-up defaults by the
// program's entry.
void SetMapStartupDefaults();
