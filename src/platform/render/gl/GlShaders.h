/*
 * Shader sources kept as constant strings. Sprites and meshes each have a vertex and a fragment
 * stage; the blur and composite stages read the `vUv` put out by the full-screen quad stage.
 * Attribute locations and uniform names must match the code that feeds them.
 */
#pragma once

/// The GLSL 3.30 programs of the drawing backend.
namespace veka::shaders {

inline constexpr const char* kSpriteVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";
// A cutoff of 0 turns the alpha test off. The texture test stands at -0.5, not 0, so coordinates
// slightly below zero still read the texture.
inline constexpr const char* kSpriteFs = R"(#version 330 core
uniform sampler2D uTex;
uniform float uCutoff;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    // Flat rectangles come with texture coordinates below zero: their colour alone, no texture read.
    vec4 c = vColor;
    if (vUv.x >= -0.5) c *= texture(uTex, vUv);
    if (uCutoff > 0.0 && c.a <= uCutoff) discard;
    fragColor = c;
})";
inline constexpr const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform float uOffsetUV;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv + vec2(0.0, uOffsetUV);
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
})";
// With a unit `uToLight`, light runs from 0.45 facing away to 1.1 facing it; `uLit` 0 leaves the
// colour unlit.
inline constexpr const char* kMeshFs = R"(#version 330 core
uniform sampler2D uTex;
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uToLight;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * uColor;
    float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
    float light = mix(1.0, 0.45 + 0.65 * diffuse, uLit);
    fragColor = vec4(c.rgb * light, c.a);
})";
// Needs no vertex buffer: ids 0 to 3 give (-1,-1), (1,-1), (-1,1), (1,1), the order of a triangle
// strip.
inline constexpr const char* kQuadVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 1), float(gl_VertexID & 2));
    vUv = p * 0.5;
    gl_Position = vec4(p - 1.0, 0.0, 1.0);
})";
// The weights sum to about 1 (0.227 + 2 × 0.386), which keeps the brightness. Samples lie along
// `uStep` only, so blurring both axes takes two passes.
inline constexpr const char* kBlurFs = R"(#version 330 core
uniform sampler2D uTex;
uniform vec2 uStep;
in vec2 vUv;
out vec4 fragColor;
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec4 c = texture(uTex, vUv) * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texture(uTex, vUv + uStep * float(i)) * w[i];
        c += texture(uTex, vUv - uStep * float(i)) * w[i];
    }
    fragColor = c;
})";
// `d` is 0 at the centre, about 0.71 at mid-edge and 1 in the corners; the tint begins at 0.35.
inline constexpr const char* kCompositeFs = R"(#version 330 core
uniform sampler2D uTex;
uniform vec4 uVignetteColor;
uniform float uVignette;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv);
    float d = length(vUv - 0.5) * 1.4142;
    float v = smoothstep(0.35, 1.0, d) * uVignette * uVignetteColor.a;
    fragColor = vec4(mix(c.rgb, uVignetteColor.rgb, clamp(v, 0.0, 1.0)), 1.0);
})";

}  // namespace veka::shaders
