/*
 * Holds the GLSL sources and turns them into linked programs. The four mesh programs share one
 * vertex and one fragment source and differ by a define put in front; text and overlay have their
 * own pairs. Link compiles both stages, looks up the uniforms and fixes the sampler units, so
 * drawing code only has to bind textures and set the remaining values. A GL context must be
 * current for creating and destroying alike.
 */
#include "engine/render/GLPrograms.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Instance attributes 3..8: the model matrix in four columns, then "_Color"
// and "_Color2", so one draw can carry players of both teams.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iColor2;
uniform mat4 uViewProj;
uniform vec4 uMainST;
out vec3 vNormal;
out vec2 vUV;
out vec2 vMainUV;
out vec4 vColor;
out vec4 vColor2;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProj * (model * vec4(aPos, 1.0));
  // Inverse transpose keeps normals right under non-uniform scale.
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUV = aUV;
  vMainUV = aUV * uMainST.xy + uMainST.zw;
  vColor = iColor;
  vColor2 = iColor2;
}
)";

// The shirt variant mixes the second colour in by the decal's alpha times that colour's own alpha,
// before lighting, so the lettering is shaded with the cloth. Back faces flip their normal, which
// lights both sides of double-sided meshes.
const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec2 vMainUV;
in vec4 vColor;
in vec4 vColor2;
uniform sampler2D uMainTex;
uniform sampler2D uDecalTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
#if defined(TEXT)
  fragColor = vec4(vColor.rgb, vColor.a * texture(uMainTex, vMainUV).a);
#else
  vec4 base = texture(uMainTex, vMainUV) * vColor;
#if defined(SHIRT)
  float decal = texture(uDecalTex, vUV).a * vColor2.a;
  base.rgb = mix(base.rgb, vColor2.rgb, decal);
#endif
#if defined(LIT) || defined(SHIRT)
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uLightDir), 0.0);
  base.rgb *= uAmbient + uLightColor * diffuse;
#endif
  fragColor = base;
#endif
}
)";

// Positions arrive in world space and the colour per vertex, so there is no model matrix and one
// draw can hold many texts.
const char* kTextVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vUV = aUV;
  vColor = aColor;
}
)";

const char* kTextFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uMainTex, vUV).a); }
)";

// Pixels map to clip space: on a screen 1280 wide, x 0 gives -1, 640 gives 0 and 1280 gives 1.
const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUV = aUV;
  vColor = aColor;
}
)";

// With uAlphaOnly set, the texture's RGB is replaced by white, so the vertex colour alone gives
// the hue.
const char* kOverlayFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 t = texture(uMainTex, vUV);
  if (uAlphaOnly != 0) t = vec4(1.0, 1.0, 1.0, t.a);
  fragColor = t * vColor;
}
)";

// Returns 0 on failure, a name GL never gives to a shader, so callers can test the result
// directly.
GLuint Compile(GLenum type, const std::string& source, const char* what) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("render: shader '") + what + "' does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

bool Link(GLProgram& p, const char* vs, const char* fs, const std::string& defines, const char* what) {
  // GLSL wants the version line before anything else, so the defines follow it.
  const std::string head = "#version 330 core\n" + defines;
  GLuint v = Compile(GL_VERTEX_SHADER, head + vs, what);
  GLuint f = Compile(GL_FRAGMENT_SHADER, head + fs, what);
  // Both stages are compiled before this test, so one run logs the errors of both.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, v);
  glAttachShader(p.id, f);
  glLinkProgram(p.id);
  // The linked program keeps what it needs; deleting the shaders here leaves only the attachment
  // holding them until the program goes.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    Log::Error(std::string("render: program '") + what + "' does not link: " + log);
    glDeleteProgram(p.id);
    // A zero id makes Destroy skip this program.
    p.id = 0;
    return false;
  }
  // A uniform the program lacks gets -1, and GL ignores writes to that location, so callers may
  // set values without checking the variant.
  p.viewProj = glGetUniformLocation(p.id, "uViewProj");
  p.mainST = glGetUniformLocation(p.id, "uMainST");
  p.mainTex = glGetUniformLocation(p.id, "uMainTex");
  p.decalTex = glGetUniformLocation(p.id, "uDecalTex");
  p.lightDir = glGetUniformLocation(p.id, "uLightDir");
  p.lightColor = glGetUniformLocation(p.id, "uLightColor");
  p.ambient = glGetUniformLocation(p.id, "uAmbient");
  p.screen = glGetUniformLocation(p.id, "uScreen");
  p.alphaOnly = glGetUniformLocation(p.id, "uAlphaOnly");
  // Sampler units are program state and persist, so they are set once: unit 0 for the main
  // texture, unit 1 for the decal.
  glUseProgram(p.id);
  if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
  if (p.decalTex >= 0) glUniform1i(p.decalTex, 1);
  glUseProgram(0);
  return true;
}

}  // namespace

bool GLPrograms::Create() {
  // The order must follow the numeric values of ShaderKind, because mesh() indexes the array with
  // them. The shader tests no UNLIT define; that variant is left with plain texture times colour.
  const char* defines[4] = {"#define LIT\n", "#define SHIRT\n", "#define UNLIT\n", "#define TEXT\n"};
  const char* names[4] = {"Lit", "Shirt", "Unlit", "Text"};
  for (int i = 0; i < 4; ++i)
    if (!Link(mesh_[i], kMeshVertex, kMeshFragment, defines[i], names[i])) return false;
  return Link(text_, kTextVertex, kTextFragment, "", "text") &&
         Link(overlay_, kOverlayVertex, kOverlayFragment, "", "overlay");
}

// Ids are zeroed after deletion, so a second call does nothing.
void GLPrograms::Destroy() {
  for (GLProgram& p : mesh_)
    if (p.id) glDeleteProgram(p.id), p.id = 0;
  if (text_.id) glDeleteProgram(text_.id), text_.id = 0;
  if (overlay_.id) glDeleteProgram(overlay_.id), overlay_.id = 0;
}

}  // namespace eng
