/*
 * Picks one complete set of framebuffer functions from the pointers GLEW has loaded.
 */
#include "render/gl/FramebufferFunctions.h"

bool FramebufferFunctions::available() const
{
    // A single null pointer makes the whole set unusable.
    return genFramebuffers && bindFramebuffer && genRenderbuffers && bindRenderbuffer &&
           renderbufferStorage && framebufferRenderbuffer && framebufferTexture2D &&
           checkFramebufferStatus;
}

FramebufferFunctions FramebufferFunctions::fromDriver()
{
    // The initialisers go by position, so they must keep the order in which the struct declares
    // its fields.
    FramebufferFunctions core{glGenFramebuffers,      glBindFramebuffer,
                              glGenRenderbuffers,     glBindRenderbuffer,
                              glRenderbufferStorage,  glFramebufferRenderbuffer,
                              glFramebufferTexture2D, glCheckFramebufferStatus};
    // The sets are never mixed; the EXT one is returned even if incomplete, which available() then
    // reveals.
    if (core.available()) return core;
    return {glGenFramebuffersEXT,      glBindFramebufferEXT,       glGenRenderbuffersEXT,
            glBindRenderbufferEXT,     glRenderbufferStorageEXT,   glFramebufferRenderbufferEXT,
            glFramebufferTexture2DEXT, glCheckFramebufferStatusEXT};
}
