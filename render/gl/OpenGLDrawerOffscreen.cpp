#include "render/gl/OpenGLDrawer.h"

#include "platform/BoundedFile.h"
#include "render/gl/FramebufferFunctions.h"
#include "render/gl/ShaderEntryPoints.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <iostream>
#include <utility>

// The off-screen buffer, the extension entry points and shader programs.

namespace {
std::string readShaderSource(const std::string& path)
{
    if (path.empty()) return {};
    BoundedFile file = BoundedFile::read(path, BoundedFile::textLimit);
    if (file.wasRefused())
        std::cout << "OpenGLDrawer: Not reading shader " << path << ": " << file.reason
                  << std::endl;
    if (!file.wasRead()) return {};
    std::string source = std::move(file.contents);
    const std::size_t zero = source.find('\0');
    if (zero != std::string::npos) source.resize(zero);
    return source;
}
} // namespace

void OpenGLDrawer::loadEntryPoints()
{
    const GLenum glewError = glewInit();
    if (glewError != GLEW_OK)
        std::cout << "GLEW error: " << glewGetErrorString(glewError) << std::endl;
    else
        std::cout << "Using GLEW version: " << glewGetString(GLEW_VERSION) << std::endl;
    *framebuffers = FramebufferFunctions::fromDriver();

    if (ShaderEntryPoints::driverHasShaders()) {
        std::cout << "Shader support: OpenGL shaders available." << std::endl;
        *shader = ShaderEntryPoints::fromDriver();
        shadersAvailable = true;
    } else {
        std::cout << "Shader support: OpenGL shaders *NOT* available." << std::endl;
        *shader = ShaderEntryPoints::standIns();
        shadersAvailable = false;
    }
}

void OpenGLDrawer::bindWindowFramebuffer()
{
    if (framebuffers->available())
        framebuffers->bindFramebuffer(GL_FRAMEBUFFER, GLuint(windowFramebuffer));
    keepWindowAlpha(true);
}

void OpenGLDrawer::buildOffscreenBuffer()
{
    // Without framebuffer objects there is no off-screen image; the
    // off-screen calls then draw into the window.
    const FramebufferFunctions& fb = *framebuffers;
    if (!fb.available()) return;

    // The images start at one pixel, so that a game that never draws off
    // the screen does not keep 7 MiB for it; the completeness check sees the
    // same formats, and the first use gives them the screen's size.
    GLuint colour = 0;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    const GLObjectList::Id image = objects.add(GLObjectList::Kind::OffscreenImage, colour);
    const TextureHandle handle =
        textures.add({image, std::uint16_t(logicalW), std::uint16_t(logicalH), 1.0f, 1.0f});
    // Made again at the size it has by then.
    const GLObjectList::Id depth =
        objects.add(GLObjectList::Kind::DepthImage, makeDepthImage(false),
                    [this, handle] { return makeDepthImage(unsizedOffscreen.count(handle) == 0); });
    unsizedOffscreen[handle] = depth;
    offscreenHandle = handle;
    offscreenFramebuffer = objects.add(GLObjectList::Kind::Framebuffer,
                                       makeFramebuffer(image, depth), [this, image, depth] {
                                           const std::uint32_t made = makeFramebuffer(image, depth);
                                           bindWindowFramebuffer();
                                           return made;
                                       });

    if (fb.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        std::cout << "Uh oh." << std::endl;
    glBindTexture(GL_TEXTURE_2D, 0);
    bindWindowFramebuffer();
}

std::uint32_t OpenGLDrawer::makeDepthImage(bool sized)
{
    const FramebufferFunctions& fb = *framebuffers;
    GLuint depth = 0;
    fb.genRenderbuffers(1, &depth);
    fb.bindRenderbuffer(GL_RENDERBUFFER, depth);
    fb.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, sized ? logicalW : 1,
                           sized ? logicalH : 1);
    return depth;
}

// Leaves the framebuffer bound.
std::uint32_t OpenGLDrawer::makeFramebuffer(GLObjectList::Id colour, GLObjectList::Id depth)
{
    const FramebufferFunctions& fb = *framebuffers;
    GLuint framebuffer = 0;
    fb.genFramebuffers(1, &framebuffer);
    fb.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                               objects.name(depth));
    fb.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                            objects.name(colour), 0);
    return framebuffer;
}

void OpenGLDrawer::sizeOffscreenBuffer(TextureHandle handle)
{
    const auto found = unsizedOffscreen.find(handle);
    if (found == unsizedOffscreen.end()) return;
    const FramebufferFunctions& fb = *framebuffers;
    fb.bindRenderbuffer(GL_RENDERBUFFER, objects.name(found->second));
    fb.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, logicalW, logicalH);
    glBindTexture(GL_TEXTURE_2D, objects.name(textures.find(handle)->object));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, logicalW, logicalH, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    unsizedOffscreen.erase(found);
}

const TextureRecord* OpenGLDrawer::boundTexture(TextureHandle handle)
{
    if (!unsizedOffscreen.empty()) sizeOffscreenBuffer(handle);
    return textures.find(handle);
}

void OpenGLDrawer::beginOffscreen()
{
    if (!framebuffers->available() || offscreenFramebuffer == 0) return;
    resolveFrame();
    clearIfPending();
    sizeOffscreenBuffer(offscreenHandle);
    framebuffers->bindFramebuffer(GL_FRAMEBUFFER, objects.name(offscreenFramebuffer));
    offscreenActive = true;
    keepWindowAlpha(false);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, logicalW, logicalH);
    gluOrtho2D(0, logicalW, 0, logicalH);
    glMatrixMode(GL_MODELVIEW);
}

void OpenGLDrawer::endOffscreen()
{
    resolveFrame();
    offscreenActive = false;
    bindWindowFramebuffer();
    resetViewport();
}

// A still is painted once into the window, read back into a texture of the
// letterbox's size and drawn from it, texel for pixel, in every frame that
// shows it: the same pixels at the cost of one unblended textured quad. Only
// where nothing would draw it differently: no multisampling, the whole
// screen, no shift, no program, no second texture.
bool OpenGLDrawer::stillsPossible() const
{
    return shortcuts && contextReady && !multisampled && !offscreenActive && !subViewport &&
           !translated && currentProgram == 0 && secondaryTexture == 0;
}

void OpenGLDrawer::drawStill(std::uint32_t key, const std::function<void(Drawer&)>& paint)
{
    if (!stillsPossible()) {
        paint(*this);
        return;
    }
    if (stillKept && stillKey == key) {
        keep(RecordedDraw::Still, 0);
        return;
    }
    stillKept = false; // another picture from now on
    paint(*this);
    // Kept when asked for the second time, so that the first frame of a
    // screen, which makes its textures and the renderer's drawing code, does
    // not wait for a read-back too.
    if (stillKey == key) {
        resolveFrame(); // drawn whole before it is read back
        keepStill();
        stillKept = true;
    }
    stillKey = key;
}

void OpenGLDrawer::keepStill()
{
    const auto width = std::uint16_t(letterbox.width);
    const auto height = std::uint16_t(letterbox.height);
    // Read back and uploaded by the processor: a framebuffer copy would make
    // the software renderer build copying code at start-up.
    std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(GLint(letterbox.x), GLint(letterbox.y), width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    if (stillTexture == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        stillTexture = objects.add(GLObjectList::Kind::Still, name);
    }
    glBindTexture(GL_TEXTURE_2D, objects.name(stillTexture));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (width != stillWidth || height != stillHeight) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        stillWidth = width;
        stillHeight = height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool OpenGLDrawer::letterboxFillsWindow() const
{
    return letterbox.x == 0.0f && letterbox.y == 0.0f && letterbox.width == float(windowW) &&
           letterbox.height == float(windowH);
}

void OpenGLDrawer::showStill(const RecordedDraw& shown)
{
    // Unblended over the whole window, it and what the frame covers the rest
    // with replace every pixel a clear would.
    if (letterboxFillsWindow())
        clearPending = false;
    else
        clearIfPending();
    // The letterbox shows the logical screen, so the quad over all of it
    // puts every texel's centre on its pixel's centre. The texels replace
    // the pixels as they are, which the software renderer does as a copy.
    glBindTexture(GL_TEXTURE_2D, objects.name(stillTexture));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    drawQuads(shown);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OpenGLDrawer::forgetStill()
{
    stillKept = false;
}

Drawer::TextureHandle OpenGLDrawer::offscreenTexture()
{
    return offscreenHandle;
}

bool OpenGLDrawer::canSupport(std::int32_t feature)
{
    if (feature == Shaders) {
        const bool answer = ShaderEntryPoints::driverHasShaders();
        std::cout << "canSupport(Shaders) => " << (answer ? 1 : 0) << std::endl;
        return answer;
    }
    if (feature == FrameBuffer) {
        std::cout << "canSupport(FrameBuffer) => " << 1 << std::endl;
        return true;
    }
    return false;
}

std::uint32_t OpenGLDrawer::loadShaderProgram(const std::string& vertexPath,
                                              const std::string& fragmentPath)
{
    if (!shadersAvailable) return 0;
    const std::uint32_t program = buildShaderProgram(vertexPath, fragmentPath);
    std::cout << "OpenGLDrawer Shader InfoLog:\n"
              << "----------------------------\n"
              << vertexPath << ":\n"
              << fragmentPath << ":" << std::endl;
    // Handed out by its number in the list, which a program made again keeps.
    return objects.add(GLObjectList::Kind::ShaderProgram, program,
                       [=, this] { return buildShaderProgram(vertexPath, fragmentPath); });
}

std::uint32_t OpenGLDrawer::buildShaderProgram(const std::string& vertexPath,
                                               const std::string& fragmentPath)
{
    const ShaderEntryPoints& gl = *shader;
    const GLhandleARB vertexShader = gl.createShaderObject(GL_VERTEX_SHADER_ARB);
    const GLhandleARB fragmentShader = gl.createShaderObject(GL_FRAGMENT_SHADER_ARB);
    const std::string vertexSource = readShaderSource(vertexPath);
    const std::string fragmentSource = readShaderSource(fragmentPath);
    const GLcharARB* vertexText = vertexSource.c_str();
    const GLcharARB* fragmentText = fragmentSource.c_str();
    gl.shaderSource(vertexShader, 1, &vertexText, nullptr);
    gl.shaderSource(fragmentShader, 1, &fragmentText, nullptr);
    gl.compileShader(vertexShader);
    gl.compileShader(fragmentShader);

    const GLhandleARB program = gl.createProgramObject();
    gl.attachObject(program, vertexShader);
    gl.attachObject(program, fragmentShader);
    gl.linkProgram(program);

    baseLocation = gl.getUniformLocation(program, "base");
    secondLocation = gl.getUniformLocation(program, "second");
    shaderParamLocation = gl.getUniformLocation(program, "shaderParam");
    return std::uint32_t(program);
}

bool OpenGLDrawer::hasShaders()
{
    return shadersAvailable;
}

void OpenGLDrawer::useShaderProgram(std::uint32_t program, float parameter)
{
    resolveFrame();
    shader->useProgramObject(GLhandleARB(objects.name(program)));
    currentProgram = program;
    if (program != 0) shader->uniform1f(shaderParamLocation, parameter);
}
