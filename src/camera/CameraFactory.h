#pragma once

#include "CameraSource.h"

#include <QStringList>

#include <functional>
#include <memory>

using TCameraFactory = std::function<std::unique_ptr<ICameraSource>()>;

// The camera a scanner screen gets: the terminal's camera (the back one where there is one),
// the demo camera when the environment asks for it (WMS_DEMO_CAMERA=1), or none.
std::unique_ptr<ICameraSource> CreateCameraSource();
// Makes factory the one CreateCameraSource asks from now on and returns the one it replaces;
// an empty factory restores the terminal's own. For tests.
TCameraFactory SetCameraFactory(TCameraFactory factory);

// The codes the demo camera shows in turn, each for a couple of seconds: the demo host's
// camera shipments.
QStringList DemoCameraCodes();
// A camera that plays codes in turn, each held in view for a while.
std::unique_ptr<ICameraSource> CreateDemoCamera(const QStringList &codes);
