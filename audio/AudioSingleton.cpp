// PLACEHOLDER: the audio work replaces this file.
#include "AudioSingleton.h"
