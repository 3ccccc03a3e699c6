// Builds the first levels' tutorial: the darkening canvas with the highlight, the arrow and the
// component. Every level gets them; only the tutorial levels use them.
#pragma once

namespace vortex {

class Scene;

/// The canvas and its highlight; made before the HUD, so the dark covers the playfield and the HUD's
/// lines (the instruction among them) and buttons stay bright over it.
void BuildTutorialCanvas(Scene& scene);
/// The component, wired to the canvas, the cannon, the first track, the HUD and the booster bar.
void BuildTutorial(Scene& scene);

}  // namespace vortex
