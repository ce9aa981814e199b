// The shaders, in GLSL ES 3.00 so that the same text serves Android: flat faces lit by the sun and
// a sky-to-ground ambient; water that shines at quality 1 and moves at quality 2; the shadow map,
// read with hardware comparison, at quality 2.
#include "platform/sdl/GlProgram.h"

namespace nb::sdl {

// The mesh shaders come in variants made by the defines in front of them (GlMeshVariant): faces are
// flat, so solid faces are lit once per corner and their fragments only pass the colour on, which
// keeps software rasterizers fast; water shines per fragment; the shadow variant reads the map.
const char* const MeshVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTint;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uMaterial;
uniform float uTime;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec4 vColor;
#if defined(SHADOWED)
out vec3 vSun;
out vec4 vLight;
#endif
#if defined(WATER)
out vec3 vNormal;
out vec3 vWorld;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
#if defined(WAVES)
    float a = world.x * 0.21 + uTime * 1.6;
    float b = world.z * 0.27 - uTime * 1.2;
    float c = (world.x + world.z) * 0.13 + uTime * 0.9;
    world.y += sin(a) * 0.35 + sin(b) * 0.3 + sin(c) * 0.25;
    normal = normalize(vec3(-cos(a) * 0.35 * 0.21 - cos(c) * 0.25 * 0.13, 1.0, -cos(b) * 0.3 * 0.27 - cos(c) * 0.25 * 0.13));
#endif
    vec4 base = vec4(aColor.rgb * mix(vec3(1.0), uMaterial.rgb, aTint), aColor.a * uMaterial.a);
#if defined(UNLIT)
    vColor = base;
#else
    vec3 ambient = mix(vec3(0.42, 0.40, 0.42), vec3(0.62, 0.68, 0.78), normal.y * 0.5 + 0.5);
    vec3 sun = uLightColor * max(dot(normal, uToLight), 0.0) * 0.62;
#if defined(SHADOWED)
    vColor = vec4(base.rgb * ambient, base.a);
    vSun = base.rgb * sun;
    vLight = uLightViewProjection * world;
#else
    vColor = vec4(base.rgb * (ambient + sun), base.a);
#endif
#endif
#if defined(WATER)
    vNormal = normal;
    vWorld = world.xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const MeshFragmentShader = R"(
precision highp float;
precision highp sampler2DShadow;
in vec4 vColor;
#if defined(SHADOWED)
in vec3 vSun;
in vec4 vLight;
uniform sampler2DShadow uShadowMap;
#endif
#if defined(WATER)
in vec3 vNormal;
in vec3 vWorld;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uViewForward;
uniform float uTime;
#endif
out vec4 fragColor;
void main() {
    vec4 color = vColor;
#if defined(SHADOWED)
    // One linear comparison: the driver blends the four nearest texels, a soft edge for free.
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    float lit = (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) ? 1.0 : texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
    color.rgb += vSun * mix(0.3, 1.0, lit);
#endif
#if defined(WATER)
    vec3 n = normalize(vNormal);
    vec3 toEye = -uViewForward;
    vec3 h = normalize(uToLight + toEye);
    float specular = pow(max(dot(n, h), 0.0), 60.0);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    color.rgb += uLightColor * specular * 0.55 + vec3(0.85, 0.93, 1.0) * rim * 0.25;
    color.a = clamp(color.a + specular * 0.4, 0.0, 1.0);
#if defined(WAVES)
    // Glints that drift with the waves.
    float g = sin(vWorld.x * 0.9 + uTime * 2.3) * sin(vWorld.z * 0.8 - uTime * 1.9);
    color.rgb += vec3(smoothstep(0.93, 1.0, g) * 0.25);
#endif
#endif
    fragColor = color;
}
)";

const char* const ShadowVertexShader = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const ShadowFragmentShader = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const UiVertexShader = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPosition;  // pixels from the top left
layout(location = 1) in vec2 aUv;        // u < 0: no texture
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aFill;      // kind, amount, local x, local y
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFill = aFill;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The interface's fragments come in three programs, so that each pixel runs only the work its
// kind needs (a software rasterizer runs every branch of a shader): plain shapes, shapes cut by a
// fill amount, and text.
const char* const UiPlainFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vFill;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const UiFillFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vFill;
out vec4 fragColor;
void main() {
    if (vFill.x < 1.5) {
        // Radial: what remains runs counter-clockwise from the top, so its edge moves clockwise.
        float a = degrees(atan(-vFill.z, vFill.w));
        if (a < 0.0) a += 360.0;
        if (a > vFill.y * 360.0) discard;
    } else if (vFill.z + 0.5 > vFill.y) {
        discard;
    }
    fragColor = vColor;
}
)";

const char* const UiTextFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vFill;
uniform sampler2D uFont;      // signed distances: 0.5 on a glyph's outline
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;  // in distance units
out vec4 fragColor;
void main() {
    // 3 plain, 4 with a dark outline that keeps light text readable over the bright board.
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.001);
    float face = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = 0.5 - uOutlineWidth;
    float outline = vFill.x > 3.5 ? smoothstep(edge - w, edge + w, d) * uOutlineColor.a : 0.0;
    fragColor = vec4(mix(uOutlineColor.rgb, vColor.rgb, face), vColor.a * max(face, outline));
}
)";

}  // namespace nb::sdl
