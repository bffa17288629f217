#pragma once

#include <GL/glew.h>

// The ten shader-object functions the drawer calls. Without shader support
// every one is a harmless stand-in, so callers never test for null.
struct ShaderEntryPoints {
    void(GLAPIENTRY* uniform1i)(GLint location, GLint value);
    void(GLAPIENTRY* uniform1f)(GLint location, GLfloat value);
    GLhandleARB(GLAPIENTRY* createShaderObject)(GLenum kind);
    void(GLAPIENTRY* shaderSource)(GLhandleARB shader, GLsizei count, const GLcharARB** strings,
                                   const GLint* lengths);
    void(GLAPIENTRY* compileShader)(GLhandleARB shader);
    GLhandleARB(GLAPIENTRY* createProgramObject)();
    void(GLAPIENTRY* attachObject)(GLhandleARB program, GLhandleARB shader);
    void(GLAPIENTRY* linkProgram)(GLhandleARB program);
    GLint(GLAPIENTRY* getUniformLocation)(GLhandleARB program, const GLcharARB* name);
    void(GLAPIENTRY* useProgramObject)(GLhandleARB program);

    // GLEW's functions when all ten exist (glewInit must have run).
    static bool driverHasShaders();
    static ShaderEntryPoints fromDriver();
    static ShaderEntryPoints standIns();
};
