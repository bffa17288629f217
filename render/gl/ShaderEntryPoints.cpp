/*
 * Supplies the table of shader functions in two forms: GLEW's own pointers, or local functions
 * that do nothing. driverHasShaders tells whether the first form is complete; one missing pointer
 * out of the ten makes it false.
 */
#include "render/gl/ShaderEntryPoints.h"

namespace {
// GLAPIENTRY has to match the table's pointer types, as it sets the calling convention on Windows.
void GLAPIENTRY noUniform1i(GLint, GLint) {}
void GLAPIENTRY noUniform1f(GLint, GLfloat) {}
GLhandleARB GLAPIENTRY noCreateShaderObject(GLenum)
{
    return 0;
}
void GLAPIENTRY noShaderSource(GLhandleARB, GLsizei, const GLcharARB**, const GLint*) {}
void GLAPIENTRY noCompileShader(GLhandleARB) {}
GLhandleARB GLAPIENTRY noCreateProgramObject()
{
    return 0;
}
void GLAPIENTRY noAttachObject(GLhandleARB, GLhandleARB) {}
void GLAPIENTRY noLinkProgram(GLhandleARB) {}
GLint GLAPIENTRY noGetUniformLocation(GLhandleARB, const GLcharARB*)
{
    return 0;
}
void GLAPIENTRY noUseProgramObject(GLhandleARB) {}
} // namespace

bool ShaderEntryPoints::driverHasShaders()
{
    return glUniform1iARB != nullptr && glUniform1fARB != nullptr &&
           glCreateShaderObjectARB != nullptr && glShaderSourceARB != nullptr &&
           glCompileShaderARB != nullptr && glCreateProgramObjectARB != nullptr &&
           glAttachObjectARB != nullptr && glLinkProgramARB != nullptr &&
           glGetUniformLocationARB != nullptr && glUseProgramObjectARB != nullptr;
}

ShaderEntryPoints ShaderEntryPoints::fromDriver()
{
    // Filled by position, so the order must follow the struct's members. compileShader,
    // linkProgram and useProgramObject share one type, and the compiler would not notice them
    // swapped.
    return {glUniform1iARB,       glUniform1fARB,     glCreateShaderObjectARB,
            glShaderSourceARB,    glCompileShaderARB, glCreateProgramObjectARB,
            glAttachObjectARB,    glLinkProgramARB,   glGetUniformLocationARB,
            glUseProgramObjectARB};
}

ShaderEntryPoints ShaderEntryPoints::standIns()
{
    return {noUniform1i,          noUniform1f,           noCreateShaderObject, noShaderSource,
            noCompileShader,      noCreateProgramObject, noAttachObject,       noLinkProgram,
            noGetUniformLocation, noUseProgramObject};
}
