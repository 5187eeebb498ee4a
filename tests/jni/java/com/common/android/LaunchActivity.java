package com.common.android;

/** The launch activity's native entry, which hands the VM to the native side. */
public class LaunchActivity {
    public native void nativeInit();
}
