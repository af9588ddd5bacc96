// Roles that assistive technology sees for the window's own widget classes.
// Qt would expose the window and the chart, both plain QWidgets underneath, as
// nameless-looking fillers; a screen reader should meet a window and an image.
// Names, texts, values and actions stay as Qt's widgets provide them: buttons
// and labels speak their captions, the rest their accessible names.
#pragma once

// Safe to call more than once; only the first call installs anything.
void InstallAccessibleRoles();
