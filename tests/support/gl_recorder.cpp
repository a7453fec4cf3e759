// Recording stand-ins for the OpenGL 1.1 and GLU subset the engine uses. Each records its
// call when recording is on and forwards to the real function in libGL or libGLU.
#include "tests/support/gl_recorder.h"

#include "tests/support/gl_stand_in.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <charconv>
#include <cstdio>
#include <initializer_list>

namespace {

// Read once per call, by the Rec constructor. It is a plain flag without a lock, as is the list
// below, so the GL calls and Start or Stop must not run on different threads at once.
bool g_recording = false;
// Grows in the Rec destructor, is emptied by Start and handed out whole by StopCalls.
std::vector<glrec::Call> g_calls;

// F is the pointer type of the real function, so calling through the result keeps the signature
// and calling convention that the GL headers declare.
template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(RealGlFunction(name));
}

// Gives the shortest text that reads back as the same value. A float must be narrowed again first:
// 0.1f arrives here as 0.10000000149011612 and would be printed so, while as a float it gives
// "0.1". Whole numbers lose their point: 1.0f gives "1".
std::string Number(double v, bool isFloat) {
    char buf[64];
    auto r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                     : std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, r.ptr);
}

// Enumerants are only numbers, and some share one: GL_ONE equals GL_LINES, so a case for it beside
// GL_LINES would not compile. Values without a case come out in hexadecimal, for instance GL_QUADS
// as "0x0007".
std::string EnumName(GLenum e) {
    switch (e) {
        case GL_DEPTH_TEST:
            return "GL_DEPTH_TEST";
        case GL_CULL_FACE:
            return "GL_CULL_FACE";
        case GL_LIGHTING:
            return "GL_LIGHTING";
        case GL_NORMALIZE:
            return "GL_NORMALIZE";
        case GL_LEQUAL:
            return "GL_LEQUAL";
        case GL_PERSPECTIVE_CORRECTION_HINT:
            return "GL_PERSPECTIVE_CORRECTION_HINT";
        case GL_NICEST:
            return "GL_NICEST";
        case GL_FLAT:
            return "GL_FLAT";
        case GL_SMOOTH:
            return "GL_SMOOTH";
        case GL_FRONT_AND_BACK:
            return "GL_FRONT_AND_BACK";
        case GL_FILL:
            return "GL_FILL";
        case GL_LINE:
            return "GL_LINE";
        case GL_PROJECTION:
            return "GL_PROJECTION";
        case GL_MODELVIEW:
            return "GL_MODELVIEW";
        case GL_MODELVIEW_MATRIX:
            return "GL_MODELVIEW_MATRIX";
        case GL_PROJECTION_MATRIX:
            return "GL_PROJECTION_MATRIX";
        case GL_VIEWPORT:
            return "GL_VIEWPORT";
        case GL_POSITION:
            return "GL_POSITION";
        case GL_SPOT_DIRECTION:
            return "GL_SPOT_DIRECTION";
        case GL_AMBIENT:
            return "GL_AMBIENT";
        case GL_DIFFUSE:
            return "GL_DIFFUSE";
        case GL_SPECULAR:
            return "GL_SPECULAR";
        case GL_EMISSION:
            return "GL_EMISSION";
        case GL_SHININESS:
            return "GL_SHININESS";
        case GL_TRIANGLES:
            return "GL_TRIANGLES";
        case GL_LINES:
            return "GL_LINES";
        default:
            break;
    }
    // The eight light names are consecutive values, so the distance from GL_LIGHT0 is the light's
    // number.
    if (e >= GL_LIGHT0 && e <= GL_LIGHT7) {
        return "GL_LIGHT" + std::to_string(e - GL_LIGHT0);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", e);
    return buf;
}

// The order of the names is fixed, however the caller combined the bits. Colour, depth and stencil
// together give "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | 0x400".
std::string MaskName(GLbitfield mask) {
    if (mask == 0) {
        return "0";
    }
    std::string s;
    if (mask & GL_COLOR_BUFFER_BIT) {
        s = "GL_COLOR_BUFFER_BIT";
    }
    if (mask & GL_DEPTH_BUFFER_BIT) {
        s += s.empty() ? "GL_DEPTH_BUFFER_BIT" : " | GL_DEPTH_BUFFER_BIT";
    }
    // Bits without a name here are kept as one hexadecimal number, so that no part of the mask
    // vanishes from the text.
    GLbitfield rest = mask & ~(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (rest != 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%X", rest);
        s += s.empty() ? std::string(buf) : " | " + std::string(buf);
    }
    return s;
}

// Builds one recorded call piece by piece.
class Rec {
public:
    // The flag is copied, so one call is recorded whole or not at all.
    explicit Rec(const char* name) : active_(g_recording) {
        if (active_) {
            call_.name = name;
        }
    }
    // The call is stored when the temporary dies, after the last argument was chained on. A copy
    // of a Rec would store the call a second time. The text must be built before the move, which
    // takes the name away.
    ~Rec() {
        if (active_) {
            call_.text = call_.name + "(" + body_ + ")";
            g_calls.push_back(std::move(call_));
        }
    }
    // The argument goes to args as a number and to the text by name. The name is worked out even
    // when recording is off; Add then drops it.
    Rec& Enum(GLenum e) { return Add(e, EnumName(e)); }
    Rec& Mask(GLbitfield m) { return Add(m, MaskName(m)); }
    Rec& Int(long long v) { return Add(static_cast<double>(v), std::to_string(v)); }
    // args holds the widened float, so a test must compare it with 0.1f, not with 0.1, although
    // the text says "0.1".
    Rec& F(float v) { return Add(v, Number(v, true)); }
    Rec& D(double v) { return Add(v, Number(v, false)); }
    // Copies n floats at once, so later changes to the caller's array don't reach the record. The
    // array must hold at least n. Each element is an entry of its own in args, but the text shows
    // one group in braces. With recording off, p is not read.
    Rec& Floats(const GLfloat* p, int n) {
        if (!active_) {
            return *this;
        }
        std::string s = "{";
        for (int i = 0; i < n; ++i) {
            call_.args.push_back(p[i]);
            s += (i ? ", " : "") + Number(p[i], true);
        }
        Sep();
        body_ += s + "}";
        return *this;
    }

private:
    Rec& Add(double v, const std::string& text) {
        if (active_) {
            call_.args.push_back(v);
            Sep();
            body_ += text;
        }
        return *this;
    }
    // An empty body means that no argument came before, so this must run before the new text is
    // appended.
    void Sep() {
        if (!body_.empty()) {
            body_ += ", ";
        }
    }
    bool active_;
    glrec::Call call_;
    std::string body_;
};

// How many floats glLightfv reads for this parameter. Too high a count would read past the
// caller's array, as with a single cutoff value. Colours and the position have four.
int LightParamCount(GLenum pname) {
    switch (pname) {
        case GL_SPOT_DIRECTION:
            return 3;
        case GL_SPOT_EXPONENT:
        case GL_SPOT_CUTOFF:
        case GL_CONSTANT_ATTENUATION:
        case GL_LINEAR_ATTENUATION:
        case GL_QUADRATIC_ATTENUATION:
            return 1;
        default:
            return 4;
    }
}

}  // namespace

#define FORWARD(fn) static const auto next = Next<decltype(&::fn)>(#fn)

GL_STAND_IN(void, glEnable, (GLenum cap)) {
    FORWARD(glEnable);
    Rec("glEnable").Enum(cap);
    next(cap);
}
GL_STAND_IN(void, glDisable, (GLenum cap)) {
    FORWARD(glDisable);
    Rec("glDisable").Enum(cap);
    next(cap);
}
GL_STAND_IN(void, glDepthFunc, (GLenum func)) {
    FORWARD(glDepthFunc);
    Rec("glDepthFunc").Enum(func);
    next(func);
}
GL_STAND_IN(void, glClearDepth, (GLclampd depth)) {
    FORWARD(glClearDepth);
    Rec("glClearDepth").D(depth);
    next(depth);
}
GL_STAND_IN(void, glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a)) {
    FORWARD(glClearColor);
    Rec("glClearColor").F(r).F(g).F(b).F(a);
    next(r, g, b, a);
}
GL_STAND_IN(void, glClearStencil, (GLint s)) {
    FORWARD(glClearStencil);
    Rec("glClearStencil").Int(s);
    next(s);
}
GL_STAND_IN(void, glHint, (GLenum target, GLenum mode)) {
    FORWARD(glHint);
    Rec("glHint").Enum(target).Enum(mode);
    next(target, mode);
}
GL_STAND_IN(void, glShadeModel, (GLenum mode)) {
    FORWARD(glShadeModel);
    Rec("glShadeModel").Enum(mode);
    next(mode);
}
GL_STAND_IN(void, glLineWidth, (GLfloat width)) {
    FORWARD(glLineWidth);
    Rec("glLineWidth").F(width);
    next(width);
}
GL_STAND_IN(void, glPolygonMode, (GLenum face, GLenum mode)) {
    FORWARD(glPolygonMode);
    Rec("glPolygonMode").Enum(face).Enum(mode);
    next(face, mode);
}
GL_STAND_IN(void, glClear, (GLbitfield mask)) {
    FORWARD(glClear);
    Rec("glClear").Mask(mask);
    next(mask);
}
GL_STAND_IN(void, glFlush, ()) {
    FORWARD(glFlush);
    // Without arguments the text is "glFlush()" and args stays empty.
    Rec("glFlush");
    next();
}
GL_STAND_IN(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h)) {
    FORWARD(glViewport);
    Rec("glViewport").Int(x).Int(y).Int(w).Int(h);
    next(x, y, w, h);
}
GL_STAND_IN(void, glMatrixMode, (GLenum mode)) {
    FORWARD(glMatrixMode);
    Rec("glMatrixMode").Enum(mode);
    next(mode);
}
GL_STAND_IN(void, glLoadIdentity, ()) {
    FORWARD(glLoadIdentity);
    Rec("glLoadIdentity");
    next();
}
GL_STAND_IN(void, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)) {
    FORWARD(gluPerspective);
    // Doubles keep their full digits: a float 0.1f passed here is recorded as 0.10000000149011612.
    Rec("gluPerspective").D(fovy).D(aspect).D(zNear).D(zFar);
    next(fovy, aspect, zNear, zFar);
}
GL_STAND_IN(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z)) {
    FORWARD(glTranslatef);
    Rec("glTranslatef").F(x).F(y).F(z);
    next(x, y, z);
}
GL_STAND_IN(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z)) {
    FORWARD(glRotatef);
    Rec("glRotatef").F(angle).F(x).F(y).F(z);
    next(angle, x, y, z);
}
GL_STAND_IN(void, glScalef, (GLfloat x, GLfloat y, GLfloat z)) {
    FORWARD(glScalef);
    Rec("glScalef").F(x).F(y).F(z);
    next(x, y, z);
}
GL_STAND_IN(void, glGetFloatv, (GLenum pname, GLfloat* params)) {
    FORWARD(glGetFloatv);
    // params is output and not yet filled at this point, so only pname is recorded.
    Rec("glGetFloatv").Enum(pname);
    next(pname, params);
}
GL_STAND_IN(void, glLoadMatrixf, (const GLfloat* m)) {
    FORWARD(glLoadMatrixf);
    // The sixteen values keep their order in memory, which OpenGL reads column by column: a
    // translation is in args[12] to args[14].
    Rec("glLoadMatrixf").Floats(m, 16);
    next(m);
}
GL_STAND_IN(void, glMultMatrixf, (const GLfloat* m)) {
    FORWARD(glMultMatrixf);
    Rec("glMultMatrixf").Floats(m, 16);
    next(m);
}
GL_STAND_IN(void, glLightfv, (GLenum light, GLenum pname, const GLfloat* params)) {
    FORWARD(glLightfv);
    // The floats start at args[2]. A position gives "glLightfv(GL_LIGHT0, GL_POSITION, {-0.5, 2.5,
    // 3, 1})" and six numbers in args.
    Rec("glLightfv").Enum(light).Enum(pname).Floats(params, LightParamCount(pname));
    next(light, pname, params);
}
GL_STAND_IN(void, glMaterialfv, (GLenum face, GLenum pname, const GLfloat* params)) {
    FORWARD(glMaterialfv);
    // The shininess is a single float, so reading four would run past it.
    Rec("glMaterialfv").Enum(face).Enum(pname).Floats(params, pname == GL_SHININESS ? 1 : 4);
    next(face, pname, params);
}
GL_STAND_IN(void, glBegin, (GLenum mode)) {
    FORWARD(glBegin);
    // Recording makes no OpenGL call of its own, so it may happen between glBegin and glEnd.
    Rec("glBegin").Enum(mode);
    next(mode);
}
GL_STAND_IN(void, glEnd, ()) {
    FORWARD(glEnd);
    Rec("glEnd");
    next();
}
GL_STAND_IN(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z)) {
    FORWARD(glVertex3f);
    Rec("glVertex3f").F(x).F(y).F(z);
    next(x, y, z);
}
GL_STAND_IN(void, glNormal3f, (GLfloat x, GLfloat y, GLfloat z)) {
    FORWARD(glNormal3f);
    Rec("glNormal3f").F(x).F(y).F(z);
    next(x, y, z);
}
GL_STAND_IN(void, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a)) {
    FORWARD(glColor4f);
    Rec("glColor4f").F(r).F(g).F(b).F(a);
    next(r, g, b, a);
}

namespace glrec {

void Start() {
    InstallStandIns();
    g_calls.clear();
    g_recording = true;
}

std::vector<Call> StopCalls() {
    g_recording = false;
    std::vector<Call> calls;
    // The swap leaves the global list empty, so a second stop without a new Start returns nothing.
    calls.swap(g_calls);
    return calls;
}

std::vector<std::string> Stop() {
    std::vector<std::string> texts;
    // The loop keeps the returned list alive until it ends. The numeric arguments are lost here; a
    // test that needs them calls StopCalls instead.
    for (const Call& c : StopCalls()) {
        texts.push_back(c.text);
    }
    return texts;
}

}  // namespace glrec
