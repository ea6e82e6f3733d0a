// Camera-facing particle quads: a soft round sprite tinted by the particle's colour, blended over.
@shader Huewave/Particle
@queue transparent
@property _MainTex texture white
@property _Color color 1 1 1 1
@pass
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite off
@cull off
@vertex
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = hw_MatrixMVP * vec4(a_position, 1.0);
}
@fragment
in vec2 v_uv;
in vec4 v_color;
void main() {
    float d = length(v_uv - vec2(0.5)) * 2.0;
    float soft = clamp(1.0 - d, 0.0, 1.0);
    fragColor = texture(_MainTex, v_uv) * _Color * v_color * vec4(1.0, 1.0, 1.0, soft);
}
