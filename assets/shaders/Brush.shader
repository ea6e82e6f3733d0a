// One dye stain in the garment's paint layer: a soft round spot over the quad, tinted by _Color.
// Blends over what is there and adds to its alpha, so a stain redrawn every frame as it grows
// deepens towards its centre and stains laid over each other mix.
@shader Huewave/Brush
@property _Color color 1 0 0 1
@pass
@blend srcalpha oneminussrcalpha one oneminussrcalpha
@ztest always
@zwrite off
@cull off
@vertex
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = hw_MatrixMVP * vec4(a_position, 1.0);
}
@fragment
in vec2 v_uv;
void main() {
    float d = length(v_uv * 2.0 - 1.0);
    // Full strength inside 60% of the radius, fading to nothing at the rim.
    float a = _Color.a * (1.0 - smoothstep(0.6, 1.0, d));
    fragColor = vec4(_Color.rgb, a);
}
