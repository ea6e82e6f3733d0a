// One frame of the dye bath over the whole paint layer: blends the garment's own colour (_Color)
// in with weight _Alpha, so many weak passes wash the paint out little by little.
@shader Huewave/Sink
@property _Color color 1 1 1 1
@property _Alpha float 0.01
@pass
@blend srcalpha oneminussrcalpha one oneminussrcalpha
@ztest always
@zwrite off
@cull off
@vertex
void main() {
    gl_Position = hw_MatrixMVP * vec4(a_position, 1.0);
}
@fragment
void main() {
    fragColor = vec4(_Color.rgb, clamp(_Alpha, 0.0, 1.0));
}
