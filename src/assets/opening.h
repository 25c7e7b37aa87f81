// The opening animation.
#pragma once

void PlayOpening();
