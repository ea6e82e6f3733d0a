// A printed decal: replaces the paint layer's pixels with _MainTex, its alpha as drawn in the image
// and its colour laid towards white by that alpha (the form the layer holds). The painter's quads run
// their t axis from the top of the target down, so the image is read with t flipped to land upright
// in texture space.
@shader Huewave/Decal
@property _MainTex texture white
@pass
@ztest always
@zwrite off
@cull off
@vertex
out vec2 v_uv;
void main() {
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
    gl_Position = hw_MatrixMVP * vec4(a_position, 1.0);
}
@fragment
in vec2 v_uv;
void main() {
    // The paint layer holds colour premultiplied towards white, as the brush's blending leaves it.
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(mix(vec3(1.0), c.rgb, c.a), c.a);
}
